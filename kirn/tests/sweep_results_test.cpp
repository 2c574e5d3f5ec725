// The long and the summary CSV of a sweep from the variants' folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sweep_results.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(SweepResults, LongAndSummaryFiles) {
  char name[] = "/tmp/kirn-results-XXXXXX";
  fs::path dir = mkdtemp(name);
  std::vector<std::string> folders;
  for (int k = 1; k <= 3; ++k) {
    folders.push_back((dir / std::to_string(k)).string());
    fs::create_directory(folders.back());
  }
  writeFile(dir / "1/temp.csv", "T,EF3,\"a,b\"\n0,1,2\n1,3,4\n");
  writeFile(dir / "3/temp.csv", "T,EF3,\"a,b\"\r\n0,5,6\r\n1,7,8\r\n");
  std::vector<kirn::VariantOutcome> outcomes(3);
  outcomes[0].done = outcomes[0].ok = true;
  outcomes[1].done = true;
  outcomes[1].reason = "exit status 1: state X[0] is not finite, at T=0.5";
  outcomes[2].done = outcomes[2].ok = true;
  std::string err;
  ASSERT_TRUE(kirn::writeSweepResults({"Res", "Cap"}, {{100, 1e-6}, {0, 1e-6}, {300, 2.5e-7}},
                                      folders, outcomes, (dir / "sweep.csv").string(),
                                      (dir / "summary.csv").string(), &err))
      << err;
  EXPECT_EQ(readAll(dir / "sweep.csv"),
            "Res,Cap,T,EF3,\"a,b\"\n"
            "100,1e-06,0,1,2\n100,1e-06,1,3,4\n"
            "300,2.5e-07,0,5,6\n300,2.5e-07,1,7,8\n");
  EXPECT_EQ(readAll(dir / "summary.csv"),
            "variant,Res,Cap,status,EF3,\"a,b\",reason\n"
            "1,100,1e-06,ok,3,4,\n"
            "2,0,1e-06,failed,,,\"exit status 1: state X[0] is not finite, at T=0.5\"\n"
            "3,300,2.5e-07,ok,7,8,\n");
  EXPECT_FALSE(kirn::writeSweepResults({"Res"}, {}, {}, {}, (dir / "no/such/sweep.csv").string(),
                                       (dir / "summary.csv").string(), &err));
  EXPECT_NE(err.find("no/such/sweep.csv"), std::string::npos);
  fs::remove_all(dir);
}

TEST(SweepResults, NumbersReadBackExactly) {
  for (double v : {0.1, 1.0 / 3, 6.02214076e23, -2.5e-300}) {
    std::string t = kirn::numberText(v);
    EXPECT_EQ(std::strtod(t.c_str(), nullptr), v) << t;
  }
}
