#include "text_table.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(FillText, ReplacesNumberedPlaceholdersOnce) {
  const struct {
    const char* pattern;
    std::initializer_list<std::string_view> values;
    const char* expected;
  } cases[] = {
      {"%1が長すぎます(%2バイトまで).", {"変数名", "15"}, "変数名が長すぎます(15バイトまで)."},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1 twice %1", {"x"}, "x twice x"},
      // A value is not scanned again: a file name holding "%2" stays as it is.
      {"%1: %2", {"100%2.csv", "done"}, "100%2.csv: done"},
      // Placeholders without a value, and other percent signs, are kept.
      {"%1 and %3", {"a", "b"}, "a and %3"},
      {"50% of %1%", {"it"}, "50% of it%"},
      {"%", {}, "%"},
      {"%E %0", {"x"}, "%E %0"},
  };
  for (const auto& c : cases) EXPECT_EQ(fillText(c.pattern, c.values), c.expected) << c.pattern;
}

namespace {
std::string shout(const char* context, const char* source) {
  if (std::strcmp(context, "T") == 0 && std::strcmp(source, "エラー") == 0) return "Error";
  return source;
}
}  // namespace

TEST(TableText, UsesTheInstalledLookupAndOtherwiseTheSourceText) {
  EXPECT_EQ(tableText("T", "エラー"), "エラー");
  setTextLookup(&shout);
  EXPECT_EQ(tableText("T", "エラー"), "Error");
  EXPECT_EQ(tableText("U", "エラー"), "エラー");
  setTextLookup(nullptr);
  EXPECT_EQ(tableText("T", "エラー"), "エラー");
}
