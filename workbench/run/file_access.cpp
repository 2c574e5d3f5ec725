// Whole-file reads and writes.
#include "file_access.h"

#include "binary_file.h"

// Both disk methods hand the path and content to the binary-file helpers and return their result
// as is.
bool DiskFileAccess::read(const std::string& path, std::string* content) {
  return ReadBinaryFile(path, content, nullptr);
}

bool DiskFileAccess::write(const std::string& path, std::string_view content) {
  return WriteBinaryFile(path, content, nullptr);
}

bool MemoryFileAccess::read(const std::string& path, std::string* content) {
  // A missing path returns false and leaves `content` untouched.
  const auto it = files.find(path);
  if (it == files.end()) return false;
  *content = it->second;
  return true;
}

bool MemoryFileAccess::write(const std::string& path, std::string_view content) {
  // Always succeeds, creating the entry or replacing its earlier content.
  files[path] = std::string(content);
  return true;
}
