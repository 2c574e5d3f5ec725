// Folder and in-memory file access.
#include "file_access.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

FolderFileAccess::FolderFileAccess(std::string folder) : folder_(std::move(folder)) {}

// The name is appended after a "/" exactly as given, so the folder "." gives paths such as
// "./temp.c".
std::string FolderFileAccess::path(const std::string& name) const { return folder_ + "/" + name; }

bool FolderFileAccess::readFile(const std::string& name, std::string* contents) {
  std::ifstream in(path(name), std::ios::binary);
  if (!in) return false;
  // Binary mode keeps the bytes unchanged, with no newline translation, and the iterator pair
  // copies everything up to end of file.
  contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The result of std::remove is ignored, so a missing file is no error, as FileAccess requires.
void FolderFileAccess::removeFile(const std::string& name) { std::remove(path(name).c_str()); }

bool MemoryFileAccess::readFile(const std::string& name, std::string* contents) {
  auto it = files.find(name);
  if (it == files.end()) return false;
  *contents = it->second;
  return true;
}

// Erasing a name that is not in the map does nothing.
void MemoryFileAccess::removeFile(const std::string& name) { files.erase(name); }
