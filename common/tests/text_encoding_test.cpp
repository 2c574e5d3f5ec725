// CP932 <-> UTF-8.
#include "text_encoding.h"

#include <gtest/gtest.h>

namespace {

// Every pair must convert both ways to exactly the other side's bytes. The empty text and ASCII
// with CR LF pass through unchanged.
TEST(TextEncoding, RoundTripsAndRefusals) {
  struct Case {
    std::string cp932, utf8;
  };
  const Case cases[] = {{"", ""},
                        {"R1\r\nk", "R1\r\nk"},
                        {"\x90\xae\x90\x94", "整数"},
                        {"\x82\xa0\x83\x41", "あア"},
                        {"\x81\x60", "～"}};
  for (const Case& c : cases) {
    std::string out, err;
    ASSERT_TRUE(cp932ToUtf8(c.cp932, &out, &err)) << err;
    EXPECT_EQ(out, c.utf8);
    ASSERT_TRUE(utf8ToCp932(c.utf8, &out, &err)) << err;
    EXPECT_EQ(out, c.cp932);
  }
  std::string out, err;
  EXPECT_FALSE(cp932ToUtf8("\x82", &out, &err));  // lead byte without its trail byte
  EXPECT_FALSE(err.empty());
  // A byte that is never valid UTF-8 and a character outside CP932 are both refused.
  EXPECT_FALSE(utf8ToCp932("\xff", &out, &err));
  EXPECT_FALSE(utf8ToCp932("😀", &out, &err));
}

// The input is 4000 bytes, several times the 1024-byte buffer convert uses, so the output arrives
// in many chunks. Each two-byte pair becomes three UTF-8 bytes: 2000 x 3 = 6000.
TEST(TextEncoding, LongTextsConvertWhole) {
  std::string cp932;
  for (int k = 0; k < 2000; ++k) cp932 += "\x82\xa0";
  std::string utf8, back, err;
  ASSERT_TRUE(cp932ToUtf8(cp932, &utf8, &err));
  EXPECT_EQ(utf8.size(), 6000u);
  ASSERT_TRUE(utf8ToCp932(utf8, &back, &err));
  EXPECT_EQ(back, cp932);
}

}  // namespace
