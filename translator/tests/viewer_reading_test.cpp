// The equation viewer reads the derivative routine out of every "temp.c" the translator writes,
// the state vector declared `restrict` in its definition included: the same equations as from
// the source without the qualifier, in every display mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewrite.h"
#include "source_extraction.h"
#include "text.h"
#include "translate_fixture.h"

namespace kirn {
namespace {

using testing::readFile;
using testing::replaced;
using testing::RunResult;
using testing::translate;

// The display strings of the viewer for `source` in `mode`; empty when it fails.
std::vector<std::string> displayed(const std::string& source, const std::string& sysvar, int mode) {
  MemoryFileAccess files;
  files.files = {{"TarnisIni.txt", "0\n" + std::to_string(mode) + "\n"},
                 {"temp.c", source},
                 {"sysvar.txt", sysvar}};
  Rewrite rewrite(files);
  RewriteFailure failure;
  EXPECT_TRUE(rewrite.rewriteEqu(&failure)) << failure.message;
  return rewrite.displayStrings();
}

// The statements of FUNC as the source holds them, without the indentation.
std::vector<std::string> derivativeStatements(const std::string& source) {
  std::vector<std::string> out;
  for (const std::string& line : splitLines(source))
    if (line.starts_with("      DX[")) out.push_back(line.substr(6, line.size() - 7));
  return out;
}

TEST(ViewerReadingTest, EveryExampleSourceIsRead) {
  for (const char* model : {"rc", "msd", "dcmotor", "dummy", "parallel_rc", "transformer"}) {
    SCOPED_TRACE(model);
    RunResult r = translate(readFile(std::string(KIRN_EXAMPLES_DIR) + "/" + model + ".KIR"));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string source = r.file("temp.c");
    ASSERT_NE(source.find("\nvoid FUNC(double T,double X[],int N);\n"), std::string::npos);
    ASSERT_NE(source.find("\nvoid FUNC(double T,double X[restrict],int N){\n"), std::string::npos);
    std::vector<std::string> statements = derivativeStatements(source);
    ASSERT_FALSE(statements.empty());
    EXPECT_EQ(cutStatements(readCBody(source), CompilerType::C), statements);
    const std::string plain = replaced(source, "X[restrict]", "X[]");
    for (int mode = 0; mode <= 3; ++mode) {
      std::vector<std::string> shown = displayed(source, r.file("sysvar.txt"), mode);
      EXPECT_EQ(shown.size(), statements.size()) << "mode " << mode;
      EXPECT_EQ(shown, displayed(plain, r.file("sysvar.txt"), mode)) << "mode " << mode;
    }
  }
}

}  // namespace
}  // namespace kirn
