// Whole-file access behind one interface: a folder on disk for the programs, files in memory
// for the tests.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Files named relative to a root folder. A name that starts with "/" is a path of its own.
/// After a call that returned false, lastError() says which file and why.
class FileAccess {
 public:
  virtual ~FileAccess() = default;
  /// Read the whole file into *contents. Return false when it cannot be opened or read.
  virtual bool readFile(const std::string& name, std::string* contents) = 0;
  /// Create or replace the file. Return false when it cannot be written completely; a file
  /// that was there before is then left as it was.
  virtual bool writeFile(const std::string& name, std::string_view contents) = 0;
  /// Delete the file. Return false only when it exists and stays.
  virtual bool removeFile(const std::string& name) = 0;
  /// True when `name` is a regular file.
  virtual bool exists(const std::string& name) = 0;
  /// Names of the regular files directly in `folder` ("" for the root), sorted.
  virtual std::vector<std::string> listFiles(const std::string& folder) = 0;
  /// Create `folder` and its parents when missing ("" is the root). Return false when it is
  /// not a folder afterwards.
  virtual bool makeFolder(const std::string& folder) = 0;

  /// The name and the reason of the last failure ("kirn.ini: No space left on device").
  const std::string& lastError() const { return lastError_; }
  /// The reason alone ("No space left on device").
  const std::string& lastReason() const { return lastReason_; }

 protected:
  /// Record why `name` failed; return false for the caller to pass on.
  bool failed(const std::string& name, const std::string& reason);

 private:
  std::string lastError_;
  std::string lastReason_;
};

/// Files on disk under `root`; an empty root or "." is the working folder. A file is written
/// whole into a hidden file beside it, flushed to the disk and then renamed over the old one,
/// so a full disk or a crash never leaves a half-written file; a file the user may not write
/// stays unwritten, and a symbolic link stays a link to the file it names.
class DiskFileAccess : public FileAccess {
 public:
  explicit DiskFileAccess(std::string root = std::string()) : root_(std::move(root)) {}
  bool readFile(const std::string& name, std::string* contents) override;
  bool writeFile(const std::string& name, std::string_view contents) override;
  bool removeFile(const std::string& name) override;
  bool exists(const std::string& name) override;
  std::vector<std::string> listFiles(const std::string& folder) override;
  bool makeFolder(const std::string& folder) override;

  /// The path on disk of `name`.
  std::string pathOf(const std::string& name) const;

  /// Whether a written file is flushed to the disk before the rename (the default). Files made
  /// again on every run may go without: the rename alone keeps them whole when the program is
  /// ended, and only a crash of the machine could leave one short, for the next run to replace.
  void setFlushToDisk(bool flush) { flushToDisk_ = flush; }

 private:
  std::string root_;
  bool flushToDisk_ = true;
};

/// Files held in memory: name -> contents; a name holding "/" lies in a folder. Names listed
/// in `readOnly` refuse writes and removal, and folders there cannot be made.
class MemoryFileAccess : public FileAccess {
 public:
  bool readFile(const std::string& name, std::string* contents) override;
  bool writeFile(const std::string& name, std::string_view contents) override;
  bool removeFile(const std::string& name) override;
  bool exists(const std::string& name) override;
  std::vector<std::string> listFiles(const std::string& folder) override;
  bool makeFolder(const std::string& folder) override;

  std::map<std::string, std::string> files;
  std::set<std::string> folders;  ///< made by makeFolder, with their parents (files need none)
  std::set<std::string> readOnly;
};
