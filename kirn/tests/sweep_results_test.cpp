// The long and the summary CSV of a sweep from the variants' folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sweep_results.h"
#include "sweep_study.h"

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

// Variant 2 has no temp.csv, variant 3 uses CRLF line ends, and the third column name holds a
// comma, so it must stay quoted in both outputs.
TEST(SweepResults, LongAndSummaryFiles) {
  char name[] = "/tmp/kirn-results-XXXXXX";
  fs::path dir = mkdtemp(name);
  for (int k = 1; k <= 3; ++k) fs::create_directories(dir / kirn::variantName(k));
  writeFile(dir / "variants/00001/temp.csv", "T,EF3,\"a,b\"\n0,1,2\n1,3,4\n");
  writeFile(dir / "variants/00003/temp.csv", "T,EF3,\"a,b\"\r\n0,5,6\r\n1,7,8\r\n");
  // An older summary.csv is expected to be replaced completely.
  writeFile(dir / "summary.csv", "an earlier summary\n");
  std::vector<kirn::VariantOutcome> outcomes(3);
  outcomes[0].done = outcomes[0].ok = true;
  outcomes[1].done = true;
  outcomes[1].reason = "exit status 1: state X[0] is not finite, at T=0.5";
  outcomes[2].done = outcomes[2].ok = true;
  std::vector<kirn::SweepSetting> settings(2);
  settings[0].name = "Res";
  settings[0].values = {100, 0, 300};
  settings[1].name = "Cap";
  settings[1].values = {2.5e-7};
  std::string err;
  ASSERT_TRUE(kirn::writeSweepResults({"Res", "Cap"}, kirn::VariantPlan(settings), dir.string(),
                                      outcomes, &err))
      << err;
  // Each row of the long file starts with the variant number and that variant's setting values; a
  // variant without an ok outcome adds no rows.
  EXPECT_EQ(readAll(dir / "sweep.csv"),
            "variant,Res,Cap,T,EF3,\"a,b\"\n"
            "1,100,2.5e-07,0,1,2\n1,100,2.5e-07,1,3,4\n"
            "3,300,2.5e-07,0,5,6\n3,300,2.5e-07,1,7,8\n");
  // The summary keeps only the last row of each variant. A failed variant gets empty result
  // columns and its reason, which is quoted because it contains commas.
  EXPECT_EQ(readAll(dir / "summary.csv"),
            "variant,Res,Cap,status,EF3,\"a,b\",reason\n"
            "1,100,2.5e-07,ok,3,4,\n"
            "2,0,2.5e-07,failed,,,\"exit status 1: state X[0] is not finite, at T=0.5\"\n"
            "3,300,2.5e-07,ok,7,8,\n");
  // The results are written to a .part file first, and none is left behind after success.
  EXPECT_FALSE(fs::exists(dir / "sweep.csv.part"));

  // A folder that cannot be written keeps nothing half-written and says which file failed.
  EXPECT_FALSE(kirn::writeSweepResults({"Res"}, kirn::VariantPlan(settings),
                                       (dir / "no/such").string(), outcomes, &err));
  // On failure, the message names the .part file that could not be written.
  EXPECT_NE(err.find("no/such/sweep.csv.part"), std::string::npos) << err;
  fs::remove_all(dir);
}
