// Conversion between CP932 and UTF-8 through iconv.
#include "text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Output is gathered through a 1024-byte buffer. When iconv stops with E2BIG the buffer is full,
// so its bytes are appended and the loop continues with the input left. Any other error ends the
// conversion.
bool convert(const char* from, const char* to, std::string_view in, std::string* out,
             std::string* err) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (err) *err = std::string("文字コードの変換ができません (") + from + " -> " + to + ").";
    return false;
  }
  // The result reaches *out only on success, so a failed call leaves *out as it was.
  std::string result;
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char buffer[1024];
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    result.append(buffer, sizeof buffer - outLeft);
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  if (!ok) {
    // The position is 1-based: the bytes consumed plus one. A lone lead byte, with nothing
    // consumed, reports byte 1.
    if (err) {
      *err = "変換できない文字があります (" + std::to_string(in.size() - inLeft + 1) + "バイト目).";
    }
    return false;
  }
  *out = std::move(result);
  return true;
}

}  // namespace

bool cp932ToUtf8(std::string_view cp932, std::string* utf8, std::string* err) {
  return convert("CP932", "UTF-8", cp932, utf8, err);
}

bool utf8ToCp932(std::string_view utf8, std::string* cp932, std::string* err) {
  return convert("UTF-8", "CP932", utf8, cp932, err);
}
