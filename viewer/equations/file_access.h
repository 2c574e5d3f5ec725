// The viewer's access to its working folder, so that the rewriting runs on a fake in tests.
#pragma once

#include <map>
#include <string>

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  /// Read the whole file `name` into *contents. Return false when it cannot be opened.
  virtual bool readFile(const std::string& name, std::string* contents) = 0;
  /// Delete `name`; a file that does not exist is no error.
  virtual void removeFile(const std::string& name) = 0;
};

/// Files in one folder of the disk ("." for the working folder).
class FolderFileAccess : public FileAccess {
 public:
  explicit FolderFileAccess(std::string folder);
  bool readFile(const std::string& name, std::string* contents) override;
  void removeFile(const std::string& name) override;

 private:
  std::string path(const std::string& name) const;
  std::string folder_;
};

/// Files held in memory: name -> contents.
class MemoryFileAccess : public FileAccess {
 public:
  bool readFile(const std::string& name, std::string* contents) override;
  void removeFile(const std::string& name) override;

  std::map<std::string, std::string> files;
};
