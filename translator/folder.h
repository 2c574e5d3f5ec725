// The working folder as the translators see it: whole files read and written by name.
#pragma once

#include <map>
#include <set>
#include <string>

namespace kirn {

/// A folder of named files. The translators read their input and write their results through
/// this interface only, so a whole run can work on an in-memory folder.
class Folder {
 public:
  virtual ~Folder() = default;
  /// Read the whole file `name` into `contents`. Return false when it cannot be opened.
  virtual bool readFile(const std::string& name, std::string* contents) = 0;
  /// Create or replace the file `name` with `contents`. Return false when it cannot be written.
  virtual bool writeFile(const std::string& name, const std::string& contents) = 0;
  /// Delete the file `name` when it exists.
  virtual void removeFile(const std::string& name) = 0;
};

/// The files of a folder on disk ("." is the current folder).
class DiskFolder : public Folder {
 public:
  explicit DiskFolder(std::string path) : path_(std::move(path)) {}
  bool readFile(const std::string& name, std::string* contents) override;
  bool writeFile(const std::string& name, const std::string& contents) override;
  void removeFile(const std::string& name) override;

 private:
  std::string pathOf(const std::string& name) const;
  std::string path_;
};

/// Files kept in memory, for tests and the fuzz target. Names listed in `readOnly` refuse writes.
class MemoryFolder : public Folder {
 public:
  bool readFile(const std::string& name, std::string* contents) override;
  bool writeFile(const std::string& name, const std::string& contents) override;
  void removeFile(const std::string& name) override { files.erase(name); }

  std::map<std::string, std::string> files;
  std::set<std::string> readOnly;
};

}  // namespace kirn
