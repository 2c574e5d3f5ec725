// Disk and in-memory folders.
#include "folder.h"

#include <cstdio>

namespace kirn {

// An empty path or "." gives the bare name, which opens relative to the process's current folder.
std::string DiskFolder::pathOf(const std::string& name) const {
  return path_.empty() || path_ == "." ? name : path_ + "/" + name;
}

bool DiskFolder::readFile(const std::string& name, std::string* contents) {
  FILE* f = std::fopen(pathOf(name).c_str(), "rb");
  if (!f) return false;
  // Chunks are appended, so earlier contents must go; after a read error the partial text stays
  // but the result is false.
  contents->clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) contents->append(buf, n);
  // A zero count from fread means end of file or error; ferror tells them apart.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool DiskFolder::writeFile(const std::string& name, const std::string& contents) {
  FILE* f = std::fopen(pathOf(name).c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
  // fclose flushes buffered data, so its failure also counts as a failed write.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

// The result of std::remove is ignored, so a missing file is not an error.
void DiskFolder::removeFile(const std::string& name) { std::remove(pathOf(name).c_str()); }

bool MemoryFolder::readFile(const std::string& name, std::string* contents) {
  auto it = files.find(name);
  if (it == files.end()) return false;
  *contents = it->second;
  return true;
}

bool MemoryFolder::writeFile(const std::string& name, const std::string& contents) {
  // A read-only name keeps its earlier contents.
  if (readOnly.count(name)) return false;
  files[name] = contents;
  return true;
}

}  // namespace kirn
