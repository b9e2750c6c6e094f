#pragma once
// A printing system that takes every connection and never answers, as a hung
// CUPS does: a test that prints into the recorder runs against it and must
// neither wait on it nor ask it anything.
#include "childtest.h"

class QObject;

namespace testsupport {

// In the parent: runs the current test function of `test` again in a child
// whose CUPS_SERVER is such a socket in a folder of its own; the running test
// fails when the child fails, or asked the printing system anything.
void runWithSilentPrinting(const QObject* test);

}  // namespace testsupport

// Opens a test function that prints into the recorder: the parent runs it
// again in a child against a silent printing system and returns; the child goes on.
#define PELMORA_WITH_SILENT_PRINTING() \
  if (!::testsupport::inChildTest()) return ::testsupport::runWithSilentPrinting(this)
