// Disk and in-memory file access.
#include "file_access.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string DiskFileAccess::pathOf(const std::string& name) const {
  if (root_.empty() || root_ == "." || (!name.empty() && name.front() == '/')) return name;
  return root_.back() == '/' ? root_ + name : root_ + "/" + name;
}

bool DiskFileAccess::readFile(const std::string& name, std::string* contents) {
  File f(std::fopen(pathOf(name).c_str(), "rb"));
  if (!f) return false;
  std::string out;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) out.append(buffer, n);
  if (std::ferror(f.get())) return false;
  *contents = std::move(out);
  return true;
}

bool DiskFileAccess::writeFile(const std::string& name, std::string_view contents) {
  File f(std::fopen(pathOf(name).c_str(), "wb"));
  if (!f) return false;
  const bool written = std::fwrite(contents.data(), 1, contents.size(), f.get()) == contents.size();
  return std::fclose(f.release()) == 0 && written;
}

bool DiskFileAccess::removeFile(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(pathOf(name), ec);
  return !exists(name);
}

bool DiskFileAccess::exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(pathOf(name), ec);
}

std::vector<std::string> DiskFileAccess::listFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  const std::string path = folder.empty() ? pathOf(".") : pathOf(folder);
  for (std::filesystem::directory_iterator it(path.empty() ? "." : path, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool DiskFileAccess::makeFolder(const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(pathOf(name), ec);
  return std::filesystem::is_directory(pathOf(name), ec);
}

bool MemoryFileAccess::readFile(const std::string& name, std::string* contents) {
  const auto it = files.find(name);
  if (it == files.end()) return false;
  *contents = it->second;
  return true;
}

bool MemoryFileAccess::writeFile(const std::string& name, std::string_view contents) {
  if (readOnly.count(name) != 0) return false;
  files[name] = std::string(contents);
  return true;
}

bool MemoryFileAccess::removeFile(const std::string& name) {
  if (readOnly.count(name) != 0) return !exists(name);
  files.erase(name);
  return true;
}

bool MemoryFileAccess::exists(const std::string& name) { return files.count(name) != 0; }

std::vector<std::string> MemoryFileAccess::listFiles(const std::string& folder) {
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  std::vector<std::string> names;
  for (const auto& [name, contents] : files) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
  }
  return names;
}
