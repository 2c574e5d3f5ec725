// Each integrator must be one self-contained source file (the workbench copies only the one it
// compiles), so the part that the methods of a language share stands in each of its files.
// These tests keep the copies identical.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "simulation_folder.h"

namespace {

std::string commonPart(const std::string& file, const std::string& begin, const std::string& end) {
  std::string text = readText(std::filesystem::path(KIRN_RUNTIME_SOURCE_DIR) / file);
  size_t first = text.find(begin);
  size_t last = text.find(end);
  EXPECT_NE(first, std::string::npos) << file;
  EXPECT_NE(last, std::string::npos) << file;
  if (first == std::string::npos || last == std::string::npos || last < first) return "";
  return text.substr(first, last - first);
}

TEST(CommonPart, CIntegratorsShareOneCopy) {
  const char* begin = "/* ==== Common part";
  const char* end = "/* ==== End of the common part";
  std::string fixedStep = commonPart("runge.c", begin, end);
  EXPECT_GT(fixedStep.size(), 1000u);
  EXPECT_EQ(fixedStep, commonPart("rungeauto.c", begin, end));
  EXPECT_EQ(fixedStep, commonPart("rungestiff.c", begin, end));
}

TEST(CommonPart, FortranIntegratorsShareOneCopy) {
  const char* begin = "C ==== Common part";
  const char* end = "C ==== End of the common part";
  std::string fixedStep = commonPart("runge.f", begin, end);
  EXPECT_GT(fixedStep.size(), 1000u);
  EXPECT_EQ(fixedStep, commonPart("rungeauto.f", begin, end));
}

}  // namespace
