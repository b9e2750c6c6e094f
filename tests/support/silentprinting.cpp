#include "silentprinting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

void runWithSilentPrinting(const QObject* test) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cups.sock"));
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  QVERIFY(size_t(name.size()) < sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), name.size());
  // Listening is all it does: the kernel takes the connections, nobody reads them.
  const int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const bool listening = silent >= 0 && ::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                         ::listen(silent, SOMAXCONN) == 0;
  // A child waiting on the socket hardly ends by itself: four minutes end it,
  // before Qt Test's five-minute limit ends this test function.
  const ChildTestResult child =
      listening ? rerunInChild(test->metaObject()->className(), {{QStringLiteral("CUPS_SERVER"), path}}, 240000)
                : ChildTestResult{};
  const int asked = listening ? ::accept(silent, nullptr, nullptr) : -1;
  for (const int fd : {asked, silent})
    if (fd >= 0) ::close(fd);
  QVERIFY2(listening, qPrintable(path));
  QVERIFY2(asked < 0, "the test asked the printing system");
  QVERIFY2(child.passed, qPrintable(child.output));
}

}  // namespace testsupport
