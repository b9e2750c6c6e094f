#include "portlock.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

QByteArray path8(const QString& path) { return QFile::encodeName(path); }

// The process id a lock file holds; 0 when it holds none.
pid_t owner(const QByteArray& lockFile) {
  const int fd = ::open(lockFile.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[64] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return 0;
  const long pid = std::strtol(text, nullptr, 10);  // blanks before it skipped, a name after it ignored
  return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// Held when the process it names runs; a process of another user runs too
// (kill then fails with EPERM).
bool held(const QByteArray& lockFile) {
  const pid_t pid = owner(lockFile);
  return pid != 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

QString PortLock::Folder() {
  const QString forTests = qEnvironmentVariable("PELMORA_LOCK_DIR");
  if (!forTests.isEmpty()) return forTests;
  for (const char* folder : {"/run/lock", "/var/lock"})
    if (QFileInfo(QString::fromLatin1(folder)).isDir()) return QString::fromLatin1(folder);
  return QString();
}

QString PortLock::FileName(const QString& device) {
  QString real = QFileInfo(device).canonicalFilePath();
  if (real.isEmpty()) real = device;
  real = real.startsWith(QLatin1String("/dev/")) ? real.mid(5) : real.mid(1);
  return QStringLiteral("LCK..") + real.replace(QLatin1Char('/'), QLatin1Char('_'));
}

bool PortLock::Take(const QString& device) {
  Release();
  const QString folder = Folder();
  if (folder.isEmpty()) return true;
  const QByteArray lock = path8(folder + QLatin1Char('/') + FileName(device));

  // Written whole under a name of its own, then linked into place: no reader
  // ever finds the lock half written.
  QByteArray temp = path8(folder + QStringLiteral("/LTMP.XXXXXX"));
  const int fd = ::mkstemp(temp.data());
  const QByteArray mine = QByteArray::number(::getpid()).rightJustified(10, ' ') + '\n';
  const bool written = fd >= 0 && ::fchmod(fd, 0644) == 0 && ::write(fd, mine.constData(), mine.size()) == mine.size();
  if (fd >= 0) ::close(fd);
  if (!written) {  // a folder we may not write in: only a lock found there counts
    if (fd >= 0) ::unlink(temp.constData());
    return !held(lock);
  }

  bool free = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (::link(temp.constData(), lock.constData()) == 0) {
      path_ = QFile::decodeName(lock);
      free = true;
      break;
    }
    if (errno != EEXIST) {  // a folder without links: as one nobody can write in
      free = !held(lock);
      break;
    }
    if (held(lock)) break;
    ::unlink(lock.constData());  // its process is gone
  }
  ::unlink(temp.constData());
  return free;
}

void PortLock::Release() {
  if (path_.isEmpty()) return;
  const QByteArray lock = path8(path_);
  path_.clear();
  if (owner(lock) == ::getpid()) ::unlink(lock.constData());
}

}  // namespace platform
