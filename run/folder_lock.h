// One run at a time in a working folder: the fixed file names (temp.KIR, temp.csv, ...) would
// let two runs file each other's results. A run holds an flock on ".kirn.lock" in the folder for
// as long as it lasts; the workbench and kirn take it the same way.
#pragma once

#include <string>

inline constexpr const char* kFolderLockName = ".kirn.lock";

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { unlock(); }

  /// Take the lock of `folder` without waiting. Return false with the message when another run
  /// holds it ("この作業フォルダでは別の計算が実行中です．") or the lock file cannot be made.
  bool tryLock(const std::string& folder, std::string* err);
  /// Take the lock of `folder`, waiting as long as another run holds it.
  bool lock(const std::string& folder, std::string* err);
  /// Give the lock back (also done when the object ends).
  void unlock();

 private:
  bool take(const std::string& folder, bool wait, std::string* err);
  int fd_ = -1;
};
