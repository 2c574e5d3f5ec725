// Whole files read and written as raw bytes.
#include "binary_file.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen is never passed to
  // fclose.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool ReadBinaryFile(const std::string& path, std::string* bytes, std::string* err) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    if (err) *err = "ファイル " + path + " を開けません.";
    return false;
  }
  // Reading into a local string means *bytes is replaced only on success; a failed read leaves the
  // caller's buffer as it was.
  std::string out;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) out.append(buffer, n);
  if (std::ferror(f.get())) {
    if (err) *err = "ファイル " + path + " を読めません.";
    return false;
  }
  *bytes = std::move(out);
  return true;
}

bool WriteBinaryFile(const std::string& path, std::string_view bytes, std::string* err) {
  File f(std::fopen(path.c_str(), "wb"));
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
  // fclose can fail while flushing buffered data, so its result counts too; release hands the
  // pointer over so the deleter does not close it a second time.
  if (f) ok = std::fclose(f.release()) == 0 && ok;
  if (!ok && err) *err = "ファイル " + path + " に書き込めません.";
  return ok;
}
