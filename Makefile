# The two commands of the README: `make run` and `make test`.
BUILD ?= build
PELMORA_DIR ?= $(HOME)/Pelmora
JOBS ?= $(shell nproc)

.PHONY: run test bench deps configure build build-debug clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

# Everything: the program, the tests and the benchmarks.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pelmora
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Pelmora needs a graphical display (DISPLAY is not set)."; exit 1; fi
	@mkdir -p "$(PELMORA_DIR)"
	@cd "$(PELMORA_DIR)" && "$(CURDIR)/$(BUILD)/pelmora"

# A test that cannot run here (it needs root, a locale, CUPS) is listed with why.
test: build
	@cd $(BUILD) && status=0 && { QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) || status=$$?; } && \
	  sed -n 's/^SKIP   : /Skipped: /p' Testing/Temporary/LastTest.log && exit $$status

bench: build
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pelmora_bench

clean:
	rm -rf $(BUILD)
