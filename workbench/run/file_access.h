// Whole-file reads and writes behind an interface, so the settings logic runs on memory in
// tests.
#pragma once

#include <map>
#include <string>
#include <string_view>

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  /// Return false when the file does not exist or cannot be read.
  virtual bool read(const std::string& path, std::string* content) = 0;
  /// Create or replace the file. Return false when it cannot be written.
  virtual bool write(const std::string& path, std::string_view content) = 0;
};

class DiskFileAccess : public FileAccess {
 public:
  bool read(const std::string& path, std::string* content) override;
  bool write(const std::string& path, std::string_view content) override;
};

class MemoryFileAccess : public FileAccess {
 public:
  bool read(const std::string& path, std::string* content) override;
  bool write(const std::string& path, std::string_view content) override;
  std::map<std::string, std::string> files;
};
