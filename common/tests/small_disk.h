// A small tmpfs that a test mounts for itself, to see what the programs do on a full disk.
// Mounting needs root; without it the test is skipped with the reason.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

class SmallDisk {
 public:
  /// Mount a tmpfs of `bytes` on a fresh folder. Check mounted() (or use SKIP_WITHOUT_SMALL_DISK).
  explicit SmallDisk(std::size_t bytes) {
    if (::geteuid() != 0) {
      why_ = "mounting a small disk needs root";
      return;
    }
    char pattern[] = "/tmp/kirn_small_disk_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
      why_ = std::string("mkdtemp: ") + std::strerror(errno);
      return;
    }
    path_ = pattern;
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", pattern, "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("mount tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(path_, ec);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string why_;
  bool mounted_ = false;
};

#define SKIP_WITHOUT_SMALL_DISK(disk) \
  if (!(disk).mounted()) GTEST_SKIP() << (disk).why()
