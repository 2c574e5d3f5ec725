// The working folder's run lock.
#include "folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run_texts.h"

bool FolderLock::take(const std::string& folder, bool wait, std::string* err) {
  // Any lock this object holds is dropped first, even if the new one cannot be taken, so the
  // object never holds two.
  unlock();
  const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + kFolderLockName;
  // O_CREAT lets the first run make the file. O_CLOEXEC keeps started programs from inheriting the
  // descriptor and with it the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (err) *err = path + ": " + std::strerror(errno);
    return false;
  }
  int status;
  do {
    status = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
  } while (status != 0 && errno == EINTR);
  if (status != 0) {
    // errno is saved because close may change it.
    const int error = errno;
    ::close(fd);
    if (err) {
      *err = error == EWOULDBLOCK ? runText(kFolderBusy) : path + ": " + std::strerror(error);
    }
    return false;
  }
  fd_ = fd;
  return true;
}

bool FolderLock::tryLock(const std::string& folder, std::string* err) {
  return take(folder, false, err);
}

bool FolderLock::lock(const std::string& folder, std::string* err) {
  return take(folder, true, err);
}

void FolderLock::unlock() {
  // Does nothing when no lock is held, so calling it again or destroying the object afterwards has
  // no effect.
  if (fd_ < 0) return;
  ::close(fd_);  // closing the descriptor releases the flock
  fd_ = -1;
}
