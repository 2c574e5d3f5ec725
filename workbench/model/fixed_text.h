// A text field of fixed width, as the model records hold them: at most N-1 bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

/// Holds at most N-1 bytes (the width N counts the terminator of the stored form).
/// assign() refuses a longer text or one holding a NUL byte and leaves the field as it was.
template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kWidth = N;
  static constexpr std::size_t kMaxLength = N - 1;

  FixedText() = default;

  /// Return false (field unchanged) when `text` does not fit or holds a NUL byte.
  bool assign(std::string_view text) {
    if (text.size() > kMaxLength || text.find('\0') != std::string_view::npos) return false;
    std::memcpy(data_, text.data(), text.size());
    data_[text.size()] = '\0';
    length_ = text.size();
    return true;
  }

  void clear() {
    data_[0] = '\0';
    length_ = 0;
  }

  std::string_view view() const { return std::string_view(data_, length_); }
  std::string str() const { return std::string(view()); }
  const char* c_str() const { return data_; }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  char data_[N] = {};
  std::size_t length_ = 0;
};
