/*
 * Emulates a modem on a pseudo-terminal. The constructor opens a pty pair, makes it raw, and
 * starts a thread that polls the master for what the program writes to the slave's device. The
 * thread appends every byte to received_ under mutex_ and splits the input at CR, answering AT
 * commands unless it stays silent or holds a dial. unplug stops the thread through a pipe, joins
 * it, and closes every descriptor. holdDial_ and dialPending_ are atomics shared by the test
 * thread and the modem thread.
 */
#include "fakemodem.h"

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "platform/registry.h"

namespace testsupport {

// Throws if the pty or the pipe cannot be made. name receives the slave's device path.
FakeModem::FakeModem(bool answers) : answers_(answers) {
  char name[256] = {};
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  // Raw both ways, also after the program restores the terminal on close, so
  // an answer arriving after a close is never echoed back as a command.
  termios t{};
  tcgetattr(slave_, &t);
  cfmakeraw(&t);
  tcsetattr(slave_, TCSANOW, &t);
  // A non-blocking master lets writeAll retry on EAGAIN instead of blocking on a full terminal.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  device_ = QString::fromLocal8Bit(name);
  thread_ = std::thread([this] { run(); });
}

FakeModem::~FakeModem() { unplug(); }

// Safe to call twice: after the join, thread_ is no longer joinable, and each descriptor is set to
// -1 so a second call closes nothing. The wake byte is needed because the thread may be blocked in
// poll.
void FakeModem::unplug() {
  if (thread_.joinable()) {
    const char stop = 0;
    while (::write(wake_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int* fd : {&slave_, &master_, &wake_[0], &wake_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

QByteArray FakeModem::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

// The last element, which is empty when the input ends with CR, is dropped. So "AT\rATZ\rAT" gives
// AT and ATZ, and no input gives an empty list.
QStringList FakeModem::commands() const {
  QStringList list = QString::fromLatin1(received()).split(QLatin1Char('\r'));
  list.removeLast();  // text after the last CR is not a whole command yet
  return list;
}

void FakeModem::clearReceived() {
  std::lock_guard<std::mutex> lock(mutex_);
  received_.clear();
}

void FakeModem::holdDialAnswer(bool hold) { holdDial_ = hold; }

// exchange reads and clears the flag together, so each held dial gets exactly one OK. Without a
// held dial, nothing is written.
void FakeModem::releaseDial() {
  if (dialPending_.exchange(false)) writeAll("\r\nOK\r\n");
}

void FakeModem::send(const QByteArray& bytes) { writeAll(bytes); }

// Retries on EAGAIN and EINTR; any other error drops the remaining bytes.
void FakeModem::writeAll(const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.constData() + done, bytes.size() - done);
    if (n > 0) done += n;
    else if (errno != EAGAIN && errno != EINTR) return;
  }
}

// The wake pipe is checked first, so a stop wins over pending input. After a hang-up with nothing
// to read, the thread blocks on the pipe alone rather than looping on repeated POLLHUP.
void FakeModem::run() {
  for (;;) {
    // Sleeps until the program writes or the modem is told to stop.
    pollfd p[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents) return;
    if (!(p[0].revents & POLLIN)) {
      if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {  // nothing more to read: wait for the stop
        pollfd stop{wake_[0], POLLIN, 0};
        while (::poll(&stop, 1, -1) < 0 && errno == EINTR) {
        }
        return;
      }
      continue;
    }
    char buf[256];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) continue;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      received_.append(buf, n);
    }
    // line_ carries a partial command across reads, so "AT" and then "\r" in a later read still
    // make one command. Trimming and upper-casing let " atd123 " match ATD.
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] != '\r') {
        line_ += buf[i];
        continue;
      }
      const QByteArray command = line_.trimmed().toUpper();
      line_.clear();
      if (!answers_ || !command.startsWith("AT")) continue;
      // The answer waits in dialPending_ until releaseDial writes it.
      if (command.startsWith("ATD") && holdDial_) {
        dialPending_ = true;
        continue;
      }
      writeAll("\r\nOK\r\n");
    }
  }
}

// FIONREAD on the slave counts the modem's bytes still waiting for the program. It returns -1
// after unplug or when the ioctl fails.
int FakeModem::unread() const {
  int queued = 0;
  if (slave_ < 0 || ::ioctl(slave_, FIONREAD, &queued) != 0) return -1;
  return queued;
}

// Checks every millisecond for up to 10000 ms and gives up at once when unread reports -1.
bool FakeModem::waitUnread(int bytes) const {
  QDeadlineTimer deadline(10000);
  for (;;) {
    const int queued = unread();
    if (queued < 0) return false;
    if (queued >= bytes) return true;
    if (deadline.hasExpired()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Throws unless the folder, the denied link and the locks folder all exist. The locks path is then
// exported for the serial layer.
DeviceFolder::DeviceFolder() {
  if (!dir_.isValid() || !QFile::link(QStringLiteral("/proc/sys/kernel/osrelease"), denied()) ||
      !QDir(dir_.path()).mkdir(QStringLiteral("locks")))
    throw std::runtime_error("cannot make the test's device folder");
  qputenv("PELMORA_LOCK_DIR", QFile::encodeName(file(QStringLiteral("locks"))));
}

QString DeviceFolder::lockFile(const QString& device) const {
  // mid(5) drops "/dev/", so "/dev/pts/3" gives locks/LCK..pts_3.
  return file(QStringLiteral("locks/LCK..") + device.mid(5).replace(QLatin1Char('/'), QLatin1Char('_')));
}

// The shell writes its own pid ($$) and then execs sleep, so the pid in the lock file stays the
// process that holds descriptor 3. Construction blocks until the first output arrives and throws
// unless it is exactly "locked\n".
OtherProgram::OtherProgram(const QString& device, const QString& lockFile, bool minicom) {
  // Descriptor 3 holds the device; sleep keeps the shell's process id.
  const QString lock = minicom ? QStringLiteral("'%10d minicom %s\\n' $$ \"$(id -un)\"") : QStringLiteral("'%10d\\n' $$");
  start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                     QStringLiteral("exec 3<>\"$1\" && printf ") + lock +
                                         QStringLiteral(" >\"$2\" && echo locked && exec sleep 1000000"),
                                     QStringLiteral("sh"), device, lockFile});
  if (!waitForReadyRead(-1) || readAll() != "locked\n") throw std::runtime_error("the other program did not lock");
}

// Matches the shell's printf layout: pid 1234 gives six spaces, "1234" and a newline.
QByteArray uucpLock(qint64 pid) { return QByteArray::number(pid).rightJustified(10, ' ') + '\n'; }

QString DeviceFolder::missing(int port) const { return dir_.filePath(QStringLiteral("no-port-%1").arg(port)); }

QString DeviceFolder::denied() const { return dir_.filePath(QStringLiteral("denied")); }

namespace {
// Adds user and system time. If getrusage fails, the zeroed struct gives 0.
double cpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}
}  // namespace

double threadCpuSeconds() { return cpuSeconds(RUSAGE_THREAD); }
double processCpuSeconds() { return cpuSeconds(RUSAGE_SELF); }

// mapPort(3, "/dev/ttyUSB0") stores that path under the key COM3 in the Ports section.
void mapPort(int port, const QString& device) {
  platform::SaveSetting(QCoreApplication::applicationName(), QStringLiteral("Ports"),
                        QStringLiteral("COM%1").arg(port), device);
}

}  // namespace testsupport
