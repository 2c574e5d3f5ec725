// Whole files read and written as raw bytes.
#pragma once

#include <string>
#include <string_view>

/// Return false with a message when the file cannot be opened or read.
bool ReadBinaryFile(const std::string& path, std::string* bytes, std::string* err);
/// Create or replace the file. Return false with a message when it cannot be written.
bool WriteBinaryFile(const std::string& path, std::string_view bytes, std::string* err);
