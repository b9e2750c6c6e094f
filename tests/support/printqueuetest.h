#pragma once
// A test class whose tests print to real CUPS queues: a scheduler of its own
// with the queues the class names, started before its first test (the class
// is skipped where CUPS is missing) and stopped after its last.
#include <QObject>
#include <vector>

#include "cupsserver.h"

namespace testsupport {

class PrintQueueTest : public QObject {
  Q_OBJECT
 public:
  using Queue = CupsServer::Queue;
  explicit PrintQueueTest(std::vector<Queue> queues) : queues_(std::move(queues)) {}

 protected:
  CupsServer cups_;

 private slots:
  void initTestCase() { PELMORA_START_CUPS(cups_, queues_); }
  void cleanupTestCase() { cups_.stop(); }

 private:
  std::vector<Queue> queues_;
};

}  // namespace testsupport
