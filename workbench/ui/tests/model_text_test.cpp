// The crossing of texts between the model (CP932, CR LF) and the window (Unicode, LF).
#include <gtest/gtest.h>

#include "model_text.h"

namespace {

TEST(ModelText, LinesAndCharactersCrossBothWays) {
  const struct {
    const char* model;   // CP932 bytes
    const char* window;  // UTF-8
  } cases[] = {
      {"", ""},
      {"k\r\nm", "k\nm"},
      {"E=E0;\r\n\r\nF=0;", "E=E0;\n\nF=0;"},
      {"\x90\xae\x90\x94", "整数"},
      {"\x83\x4a\x83\x5e\x83\x4a\x83\x69 abc", "カタカナ abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(fromModelText(c.model), QString::fromUtf8(c.window));
    std::string back, err;
    ASSERT_TRUE(toModelText(QString::fromUtf8(c.window), &back, &err)) << err;
    EXPECT_EQ(back, c.model);
  }
  // An edit's lone CR or CR LF becomes one CR LF.
  std::string crlf, err;
  ASSERT_TRUE(toModelText("a\rb\r\nc", &crlf, &err));
  EXPECT_EQ(crlf, "a\r\nb\r\nc");
}

TEST(ModelText, WhatCp932CannotHoldIsRefusedOrMarked) {
  std::string out, err;
  EXPECT_FALSE(toModelText(QString::fromUtf8("x \xF0\x9F\x98\x80"), &out, &err));  // an emoji
  EXPECT_FALSE(err.empty());
  // A broken double-byte sequence shows as U+FFFD beside the ASCII around it.
  EXPECT_EQ(fromModelText("a\x81"), QString("a") + QChar(QChar::ReplacementCharacter));
}

}  // namespace
