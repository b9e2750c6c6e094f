#pragma once
// The lock file by which Linux serial programs (cu, pppd, mgetty, minicom,
// the lockdev library) share a port: LCK..<device> in the lock folder, the
// device named by its path under /dev/ with '/' written '_' (LCK..ttyS0,
// LCK..pts_3), holding the owner's process id in ten columns and a newline.
// A lock whose process is alive makes the port busy; a lock whose process is
// gone is removed.
#include <QString>

namespace platform {

class PortLock {
 public:
  PortLock() = default;
  ~PortLock() { Release(); }
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;

  // Locks the device a path leads to (links followed). False when a running
  // process holds its lock (this one too): nothing is written then. Where the
  // lock folder lets no one write, no program can lock: true without a lock.
  bool Take(const QString& device);
  // Removes the lock file while it still names this process.
  void Release();

  // PELMORA_LOCK_DIR when set (tests), else /run/lock or /var/lock, whichever
  // the system has; empty when it has neither.
  static QString Folder();
  static QString FileName(const QString& device);

 private:
  QString path_;  // the lock file this object wrote
};

}  // namespace platform
