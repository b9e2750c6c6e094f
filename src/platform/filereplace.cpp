#include "filereplace.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

int replacementsLeft = -1;  // -1: no fault set
bool refuseHardLinks = false;
bool noExclusiveRename = false;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file a write lands in: links followed, so a link to the settings file
// keeps pointing at it. Empty when the target exists but is no ordinary file.
QString landingPath(const QString& target) {
  const QFileInfo info(target);
  if (info.isSymLink() && info.exists()) return info.isFile() ? info.canonicalFilePath() : QString();
  if (info.exists() && !info.isFile()) return QString();
  return target;
}

// A new file gets what the program's files get; a replaced one keeps its own.
mode_t modeFor(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);  // reading the mask means setting it: put it back
  ::umask(mask);
  return 0666 & ~mask;
}

// What marks the writer's temporary files: ".<name>.~pelmora-" and six random
// letters, a name no one gives a file of their own. Earlier versions wrote
// ".<name>." and the six letters.
const QString kTemporaryMark = QStringLiteral("~pelmora-");
constexpr int kRandomLength = 6;

// The part of a temporary name taken from the target's name: all of it, or as
// much as leaves room for `extra` bytes within the folder's limit.
QString temporaryStem(const QString& folder, const QString& name, int extra) {
  long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  if (limit <= 0) limit = 255;
  QString stem = name;
  while (!stem.isEmpty() && QFile::encodeName(stem).size() + extra > limit) {
    stem.chop(1);
    if (!stem.isEmpty() && stem.back().isHighSurrogate()) stem.chop(1);
  }
  return stem;
}

// What a temporary file's name begins with before its random letters.
QString temporaryPrefix(const QString& folder, const QString& name) {
  const int extra = 2 + int(kTemporaryMark.size()) + kRandomLength;
  return QLatin1Char('.') + temporaryStem(folder, name, extra) + QLatin1Char('.') + kTemporaryMark;
}
QString olderTemporaryPrefix(const QString& folder, const QString& name) {
  return QLatin1Char('.') + temporaryStem(folder, name, 2 + kRandomLength) + QLatin1Char('.');
}

bool isRandomLetters(QStringView s) {
  const auto letter = [](QChar c) { return c.isLetter() && c.unicode() < 0x80; };
  return s.size() == kRandomLength && std::all_of(s.begin(), s.end(), letter);
}

// Six random letters as QTemporaryFile makes them, and surely no name a person
// typed: those are words ("backup", "Backup", "BackUp", "oldCopy") or hold
// digits ("copy01", "2026v1"), and words change case between neighbouring
// letters at most three times in six.
bool isSurelyRandom(QStringView s) {
  if (!isRandomLetters(s)) return false;
  int changes = 0;
  for (int i = 1; i < s.size(); ++i) changes += s[i].isUpper() != s[i - 1].isUpper();
  return changes >= 4;
}

// Removes the files of `folder` whose names `isLeftover` knows; a link is
// never a leftover.
void removeLeftovers(const QString& folder, const std::function<bool(const QString&)>& isLeftover) {
  QDir dir(folder);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& entry : entries)
    if (isLeftover(entry)) dir.remove(entry);
}

// True when `entry` is one of `prefixes` (letter case aside: the name found
// may differ in case from the name asked for) followed by what `random` accepts.
bool isNamed(const QString& entry, const QStringList& prefixes, bool (*random)(QStringView)) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& prefix) {
    return entry.startsWith(prefix, Qt::CaseInsensitive) && random(QStringView(entry).mid(prefix.size()));
  });
}

// The rename that never replaces an existing name; a hard link where the
// kernel or the file system lacks it. Either way the name appears whole.
int placeExclusively(const char* from, const char* to) {
  int rc = -1;
  if (noExclusiveRename) errno = EINVAL;
  else rc = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  if (rc == 0 || (errno != EINVAL && errno != ENOSYS)) return rc;
  if (refuseHardLinks) {
    errno = EPERM;  // as FAT and exFAT answer
    return -1;
  }
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

// The folder's own entry synced, so a rename survives a power cut. Done
// after the file is in place, so it cannot undo the write: a folder its user
// may not list cannot be opened, and a failed sync changes nothing on disk.
void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement(const QString& target) : target_(landingPath(target)) {}
FileReplacement::~FileReplacement() = default;

bool FileReplacement::fail(const QString& why) {
  error_ = why;
  temp_.reset();
  return false;
}

bool FileReplacement::open() {
  temp_.reset();
  finished_ = false;
  if (target_.isEmpty()) return fail(QStringLiteral("Not an ordinary file"));
  const QByteArray target = QFile::encodeName(target_);
  // A file the user may not write is not replaced, although its folder would
  // let a rename do it; asked as the user, since root may write any file.
  struct stat st {};
  if (::lstat(target.constData(), &st) == 0 && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
    return fail(systemError(errno));
  const QFileInfo info(target_);
  auto temp = std::make_unique<QTemporaryFile>(info.absolutePath() + QLatin1Char('/') +
                                               temporaryPrefix(info.absolutePath(), info.fileName()) +
                                               QString(kRandomLength, u'X'));
  if (!temp->open()) return fail(temp->errorString());
  temp_ = std::move(temp);
  return true;
}

QIODevice* FileReplacement::device() { return temp_.get(); }

bool FileReplacement::finish() {
  if (!temp_) return false;
  // QFile buffers: a full disk shows itself at the flush, not at the write.
  if (temp_->error() != QFileDevice::NoError || !temp_->flush()) return fail(temp_->errorString());
  if (replacementsLeft == 0) return fail(systemError(EIO));
  if (::fsync(temp_->handle()) != 0) return fail(systemError(errno));
  if (::fchmod(temp_->handle(), modeFor(target_)) != 0) return fail(systemError(errno));
  temp_->close();
  if (temp_->error() != QFileDevice::NoError) return fail(temp_->errorString());
  if (replacementsLeft > 0) --replacementsLeft;
  finished_ = true;
  return true;
}

bool FileReplacement::place(bool replace) {
  if (!temp_ || !finished_) return false;
  const QByteArray from = QFile::encodeName(temp_->fileName()), to = QFile::encodeName(target_);
  // rename() replaces the target in one step: readers see the old or the new file.
  const int rc = replace ? std::rename(from.constData(), to.constData()) : placeExclusively(from, to);
  if (rc != 0) return fail(systemError(errno));
  temp_->setAutoRemove(false);  // its name is now the target's
  temp_.reset();
  syncFolder(QFileInfo(target_).absolutePath());
  return true;
}

bool ReplaceFile(const QString& target, const QByteArray& bytes, QString* reason) {
  FileReplacement file(target);
  if (!file.open()) {
    if (reason) *reason = file.errorString();
    return false;
  }
  const QString writeError = file.device()->write(bytes) == bytes.size() ? QString() : file.device()->errorString();
  if (writeError.isEmpty() && file.commit()) return true;
  if (reason) *reason = writeError.isEmpty() ? file.errorString() : writeError;
  return false;
}

void RemoveLeftoverReplacements(const QString& folder, const QStringList& names) {
  QStringList prefixes, olderPrefixes;
  for (const QString& name : names) {
    prefixes << temporaryPrefix(folder, name);
    olderPrefixes << olderTemporaryPrefix(folder, name);
  }
  removeLeftovers(folder, [&](const QString& entry) {
    return isNamed(entry, prefixes, isRandomLetters) || isNamed(entry, olderPrefixes, isSurelyRandom);
  });
}

void RemoveOlderTemporaryFiles(const QString& folder, const QStringList& prefixes) {
  removeLeftovers(folder, [&](const QString& entry) { return isNamed(entry, prefixes, isSurelyRandom); });
}

void filefaults::FailReplacementsAfter(int replacements) { replacementsLeft = std::max(0, replacements); }
void filefaults::RefuseHardLinks() { refuseHardLinks = true; }
void filefaults::NoExclusiveRename() { noExclusiveRename = true; }
void filefaults::Clear() {
  replacementsLeft = -1;
  refuseHardLinks = false;
  noExclusiveRename = false;
}

}  // namespace platform
