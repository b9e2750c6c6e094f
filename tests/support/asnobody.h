#pragma once
// Permission cases as a user other than root meets them (root ignores file
// modes): while an AsNobody lives, a test process run by root acts as `nobody`
// (effective user and group, no supplementary groups), and root again after;
// one run by another user already is such a user and stays as it is.
#include <QString>
#include <QtTest>
#include <sys/types.h>
#include <unistd.h>
#include <initializer_list>
#include <vector>

namespace testsupport {

constexpr unsigned kNobody = 65534;

class AsNobody {
 public:
  AsNobody();
  ~AsNobody();
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;
  bool active() const { return active_; }

 private:
  std::vector<gid_t> groups_;
  bool root_ = false;
  bool active_ = false;
};

// Hands files and folders to nobody, as that user's own (only root may); the
// running test fails when one cannot be.
void giveToNobody(std::initializer_list<QString> paths);
// Lets any user reach and write in these folders (QTemporaryDir makes them private).
void openToEveryone(std::initializer_list<QString> folders);

}  // namespace testsupport

// Opens the part of a test that hands files to nobody: skipped unless root.
#define PELMORA_NEEDS_ROOT() \
  if (::geteuid() != 0) QSKIP("handing files to the user nobody needs root")
