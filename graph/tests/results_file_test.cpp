// Reading results files: the columns of a good file, and one line per kind of bad file with
// the message that names the file and the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "results_file.h"

namespace {

TEST(ResultsFile, ReadsHeaderLabelsAndColumns) {
  // Quoted labels, blanks, "+", CR LF line ends and blank lines after the last row.
  const std::string text =
      "T,EF3,\"a,b\",\"say \"\"x\"\"\"\r\n"
      "0.0000000000e+00, 1.5,+2,-3e-2\r\n"
      "1.0000000000e-03,-4.5,1e-400,7\r\n"
      "\r\n\n";
  RunResults run;
  std::string err;
  ASSERT_TRUE(parseResults(text, "r.csv", &run, &err)) << err;
  EXPECT_EQ(run.labels, (std::vector<std::string>{"T", "EF3", "a,b", "say \"x\""}));
  ASSERT_EQ(run.rows(), 2u);
  EXPECT_EQ(run.outputs(), 3u);
  EXPECT_EQ(run.columns[0], (std::vector<double>{0, 1e-3}));
  EXPECT_EQ(run.columns[1], (std::vector<double>{1.5, -4.5}));
  EXPECT_EQ(run.columns[2], (std::vector<double>{2, 0}));  // below the smallest double: zero
  EXPECT_EQ(run.columns[3], (std::vector<double>{-3e-2, 7}));
  EXPECT_EQ(run.minimum, (std::vector<double>{0, -4.5, 0, -3e-2}));
  EXPECT_EQ(run.maximum, (std::vector<double>{1e-3, 1.5, 2, 7}));
}

TEST(ResultsFile, EqualTimesAreAccepted) {
  RunResults run;
  std::string err;
  ASSERT_TRUE(parseResults("T,A\n0,1\n0,2\n1,3", "r.csv", &run, &err)) << err;
  EXPECT_EQ(run.rows(), 3u);
}

struct BadCase {
  const char* text;
  const char* message;
};

TEST(ResultsFile, BadFilesAreReportedWithFileAndLine) {
  const BadCase cases[] = {
      {"", "bad.csv: the file is empty"},
      {"\n \r\n", "bad.csv: the file is empty"},
      {"T,EF3\n", "bad.csv: the header has no rows below it"},
      {"T,EF3\r\n\r\n", "bad.csv: the header has no rows below it"},
      {"T\n0\n", "bad.csv line 1: the header names no output after the time column"},
      {"T,\"EF3\n0,1\n", "bad.csv line 1: a quoted label is not closed"},
      {"T,A,B\n0,1,2\n1,2\n", "bad.csv line 3: 2 fields, the header has 3"},
      {"T,A,B\n0,1,2\n1,2,", "bad.csv line 3: field 3 (B) \"\" is not a number"},
      {"T,A\n0,1,2\n", "bad.csv line 2: more than the 2 fields of the header"},
      {"T,A\n0,x\n", "bad.csv line 2: field 2 (A) \"x\" is not a number"},
      {"T,A\n0, \n", "bad.csv line 2: field 2 (A) \"\" is not a number"},
      {"T,A\n0,1.5.3\n", "bad.csv line 2: field 2 (A) \"1.5.3\" is not a number"},
      {"T,A\n0;1\n", "bad.csv line 2: field 1 (T) \"0;1\" is not a number"},
      {"T,A\n0,0x10\n", "bad.csv line 2: field 2 (A) \"0x10\" is not a number"},
      {"T,A\n0,nan\n", "bad.csv line 2: field 2 (A) \"nan\" is not a finite number"},
      {"T,A\n0,1\n1,-inf\n", "bad.csv line 3: field 2 (A) \"-inf\" is not a finite number"},
      {"T,A\n0,1e999\n", "bad.csv line 2: field 2 (A) \"1e999\" is not a finite number"},
      {"T,\n0,NaN\n", "bad.csv line 2: field 2 \"NaN\" is not a finite number"},
      {"T,A\n1,0\n0.5,0\n", "bad.csv line 3: the time goes back (0.5 after 1)"},
      {"T,A\n0,1\n\n1,2\n", "bad.csv line 3: empty line between rows"},
  };
  for (const BadCase& c : cases) {
    RunResults run;
    std::string err;
    EXPECT_FALSE(parseResults(c.text, "bad.csv", &run, &err)) << c.text;
    EXPECT_EQ(err, c.message) << c.text;
  }
}

TEST(ResultsFile, FileThatCannotBeReadIsNamed) {
  RunResults run;
  std::string err;
  EXPECT_FALSE(readResultsFile("/nonexistent/run1.csv", &run, &err));
  EXPECT_EQ(err, "/nonexistent/run1.csv: the file does not exist");
  EXPECT_FALSE(readResultsFile("/", &run, &err));
  EXPECT_EQ(err, "/: it is a folder, not a file");
}

TEST(ResultsFile, RunNameIsTheFileNameWithoutCsv) {
  EXPECT_EQ(runName("/a/b/run1.csv"), "run1");
  EXPECT_EQ(runName("RUN2.CSV"), "RUN2");
  EXPECT_EQ(runName("/a/data.txt"), "data.txt");
  EXPECT_EQ(runName("/a/.csv"), ".csv");
}

}  // namespace
