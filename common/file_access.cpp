// Disk and in-memory file access.
#include "file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Lets unique_ptr close the stream on every return path of readFile.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

namespace fs = std::filesystem;

std::string errnoText(int error) { return std::strerror(error); }

/// Write all of `contents` to `fd`. Return 0, or the errno of the failure.
int writeAll(int fd, std::string_view contents) {
  // write may take fewer bytes than offered, so the written prefix is dropped and the rest
  // retried; a call interrupted by a signal (EINTR) is repeated.
  while (!contents.empty()) {
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

/// A hidden name beside `path` that no other writer uses at the same time.
std::string siblingName(const fs::path& path) {
  // The process id keeps processes apart and the atomic counter keeps threads apart; the name
  // takes the form "dir/.name.<pid>.<n>.tmp".
  static std::atomic<unsigned> counter{0};
  return (path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) +
                                "." + std::to_string(counter++) + ".tmp"))
      .string();
}

}  // namespace

bool FileAccess::failed(const std::string& name, const std::string& reason) {
  lastError_ = name + ": " + reason;
  lastReason_ = reason;
  return false;
}

// A root of "out" or "out/" both join "x" as "out/x"; an absolute name ignores the root.
std::string DiskFileAccess::pathOf(const std::string& name) const {
  if (root_.empty() || root_ == "." || (!name.empty() && name.front() == '/')) return name;
  return root_.back() == '/' ? root_ + name : root_ + "/" + name;
}

bool DiskFileAccess::readFile(const std::string& name, std::string* contents) {
  // The result is built in a local string, so *contents is changed only on success.
  File f(std::fopen(pathOf(name).c_str(), "rb"));
  if (!f) return failed(pathOf(name), errnoText(errno));
  std::string out;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) out.append(buffer, n);
  // fread returns 0 at both end of file and error; ferror tells them apart.
  if (std::ferror(f.get())) return failed(pathOf(name), errnoText(errno));
  *contents = std::move(out);
  return true;
}

bool DiskFileAccess::writeFile(const std::string& name, std::string_view contents) {
  fs::path path = pathOf(name);
  std::error_code ec;
  // When the link resolves, the rename later replaces its target and the link stays; if it does
  // not resolve, the link path itself is used.
  if (fs::is_symlink(path, ec)) {
    const fs::path target = fs::weakly_canonical(path, ec);
    if (!ec) path = target;
  }
  // Errors name the path as the caller gave it, not the resolved target.
  const std::string shown = pathOf(name);
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return failed(shown, errnoText(EISDIR));
  // Checked here because the rename needs only write access to the folder and would otherwise
  // replace a file the user may not write.
  if (existed && ::access(path.c_str(), W_OK) != 0) return failed(shown, errnoText(errno));
  if (path.parent_path().empty()) path = fs::path(".") / path;

  std::string temporary;
  int fd = -1;
  // O_EXCL fails if the name is taken; up to 100 counter values are tried, and any error other
  // than EEXIST stops at once.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = siblingName(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failed(shown, errnoText(errno));
  int error = writeAll(fd, contents);
  // Gives the new file the old file's permission bits; a new file keeps 0666 less the umask.
  if (error == 0 && existed && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  if (error == 0 && flushToDisk_ && ::fsync(fd) != 0) error = errno;
  // Later failures do not overwrite the errno of an earlier one.
  if (::close(fd) != 0 && error == 0) error = errno;
  // The temporary lies in the same folder, so the rename replaces the old file in one step.
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  // On any failure the temporary is removed and the old file stays as it was.
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failed(shown, errnoText(error));
  }
  return true;
}

// Errors from remove are ignored; success depends only on the file being gone, so a missing file
// returns true.
bool DiskFileAccess::removeFile(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(pathOf(name), ec);
  return !exists(name) || failed(pathOf(name), ec ? ec.message() : errnoText(EEXIST));
}

bool DiskFileAccess::makeFolder(const std::string& folder) {
  std::string path = folder.empty() ? pathOf(".") : pathOf(folder);
  if (path.empty()) path = ".";
  std::error_code ec, typeError;
  fs::create_directories(path, ec);
  // An existing folder counts as success even when create_directories reported an error.
  if (fs::is_directory(path, typeError)) return true;
  return failed(path, ec ? ec.message() : errnoText(ENOTDIR));
}

bool DiskFileAccess::exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(pathOf(name), ec);
}

std::vector<std::string> DiskFileAccess::listFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  const std::string path = folder.empty() ? pathOf(".") : pathOf(folder);
  // A read error ends the listing with the names collected so far; entries whose type cannot be
  // read are skipped.
  for (std::filesystem::directory_iterator it(path.empty() ? "." : path, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  // Sorted because the directory order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

bool MemoryFileAccess::readFile(const std::string& name, std::string* contents) {
  const auto it = files.find(name);
  if (it == files.end()) return failed(name, errnoText(ENOENT));
  *contents = it->second;
  return true;
}

bool MemoryFileAccess::writeFile(const std::string& name, std::string_view contents) {
  if (readOnly.count(name) != 0) return failed(name, errnoText(EACCES));
  files[name] = std::string(contents);
  return true;
}

bool MemoryFileAccess::removeFile(const std::string& name) {
  // A read-only name that is absent counts as removed.
  if (readOnly.count(name) != 0) return !exists(name) || failed(name, errnoText(EACCES));
  files.erase(name);
  return true;
}

bool MemoryFileAccess::exists(const std::string& name) { return files.count(name) != 0; }

std::vector<std::string> MemoryFileAccess::listFiles(const std::string& folder) {
  // With folder "a", "a/x" lists as "x", while "a/b/y" (deeper) and "ax" (no slash) are left out;
  // the map already keeps the names sorted.
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  std::vector<std::string> names;
  for (const auto& [name, contents] : files) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
  }
  return names;
}

bool MemoryFileAccess::makeFolder(const std::string& folder) {
  std::string path = folder;
  while (!path.empty() && path.back() == '/') path.pop_back();
  if (path.empty()) return true;
  if (readOnly.count(path) != 0 || files.count(path) != 0) return failed(path, errnoText(EACCES));
  // The search starts at 1 so a leading slash adds no empty parent; "a/b/c" adds "a" and "a/b",
  // and then "a/b/c" itself.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    folders.insert(path.substr(0, slash));
  }
  folders.insert(path);
  return true;
}
