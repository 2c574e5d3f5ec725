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
class FileAccess {
 public:
  virtual ~FileAccess() = default;
  /// Read the whole file into *contents. Return false when it cannot be opened or read.
  virtual bool readFile(const std::string& name, std::string* contents) = 0;
  /// Create or replace the file. Return false when it cannot be written completely.
  virtual bool writeFile(const std::string& name, std::string_view contents) = 0;
  /// Delete the file. Return false only when it exists and stays.
  virtual bool removeFile(const std::string& name) = 0;
  /// True when `name` is a regular file.
  virtual bool exists(const std::string& name) = 0;
  /// Names of the regular files directly in `folder` ("" for the root), sorted.
  virtual std::vector<std::string> listFiles(const std::string& folder) = 0;
  /// Create the folder `name` and the folders above it when missing. Return false when it
  /// cannot be made. Files in memory need no folders: the default makes none.
  virtual bool makeFolder(const std::string& name) {
    (void)name;
    return true;
  }
};

/// Files on disk under `root`; an empty root or "." is the working folder.
class DiskFileAccess : public FileAccess {
 public:
  explicit DiskFileAccess(std::string root = std::string()) : root_(std::move(root)) {}
  bool readFile(const std::string& name, std::string* contents) override;
  bool writeFile(const std::string& name, std::string_view contents) override;
  bool removeFile(const std::string& name) override;
  bool exists(const std::string& name) override;
  std::vector<std::string> listFiles(const std::string& folder) override;
  bool makeFolder(const std::string& name) override;

  /// The path on disk of `name`.
  std::string pathOf(const std::string& name) const;

 private:
  std::string root_;
};

/// Files held in memory: name -> contents; a name holding "/" lies in a folder. Names listed
/// in `readOnly` refuse writes and removal.
class MemoryFileAccess : public FileAccess {
 public:
  bool readFile(const std::string& name, std::string* contents) override;
  bool writeFile(const std::string& name, std::string_view contents) override;
  bool removeFile(const std::string& name) override;
  bool exists(const std::string& name) override;
  std::vector<std::string> listFiles(const std::string& folder) override;

  std::map<std::string, std::string> files;
  std::set<std::string> readOnly;
};
