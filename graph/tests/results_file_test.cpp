// Reading results files: the columns of a good file, and one line per kind of bad file with
// the message that names the file and the line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <fstream>
#include <string>

#include "graph_texts.h"
#include "results_file.h"

namespace {

/// A file of its own in the test's temporary folder, removed at the end.
struct TempFile {
  explicit TempFile(const std::string& name)
      : path((std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name))
                 .string()) {}
  ~TempFile() { std::filesystem::remove(path); }
  void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
  std::string path;
};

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

TEST(ResultsFile, NumbersReadExactlyAsAFullConversionReadsThem) {
  // The integrator's "%.10e" numbers over the whole range, and other forms: every value must be
  // the double strtod gives in the C locale, bit for bit, from the text and from a file read in
  // chunks. The table holds the edges of the exact short path: 19 and 20 digits, mantissas
  // about 2^53, powers of ten about 10^22, digits in runs of eight broken by other characters.
  std::vector<std::string> fields = {"1.2345678901e-07",
                                     "-0.0000000000e+00",
                                     "9.9999999999e+22",
                                     "1e22",
                                     "1e23",
                                     "123456789012345678",
                                     "9007199254740993",
                                     "9007199254740992",
                                     "9007199254740992e-22",
                                     "9007199254740993e-22",
                                     "4.9406564584e-324",
                                     "1.7976931348e+308",
                                     "0.1",
                                     "5.",
                                     ".5",
                                     "-2.5E+3",
                                     "1e-22",
                                     "3e-23",
                                     "1234567890123456789",
                                     "12345678901234567890",
                                     "0.0000000000000000001",
                                     "00000000000000000001",
                                     "1234567.8",
                                     "12345678.9",
                                     "1.23456789012345678e+05",
                                     "1.2345678901234567890e-05",
                                     "99999999.99999999",
                                     "0.30000000000000004",
                                     "8.0000000000e-01",
                                     "-1.0000000000e-22",
                                     "1.0000000000e+23",
                                     "2.2250738585e-308",
                                     "1e0",
                                     "1E+0000",
                                     "123456789e-5"};
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    double v = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                          std::uniform_int_distribution<int>(-200, 200)(random));
    char text[40];
    auto r = i % 4 == 3
                 ? std::to_chars(text, text + sizeof text, v)
                 : std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 10);
    fields.emplace_back(text, r.ptr);
  }
  std::string csv = "T,A,B\n";
  for (std::size_t i = 0; i < fields.size(); ++i)
    csv += std::to_string(i) + "," + fields[i] + "," + fields[fields.size() - 1 - i] + "\n";
  TempFile file("numbers.csv");
  file.write(csv);
  RunResults fromText, fromFile;
  std::string err;
  ASSERT_TRUE(parseResults(csv, "n.csv", &fromText, &err)) << err;
  ASSERT_TRUE(readResultsFile(file.path, &fromFile, &err)) << err;
  locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  ASSERT_NE(c, locale_t{});
  for (const RunResults* run : {&fromText, &fromFile}) {
    ASSERT_EQ(run->rows(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      for (int column : {1, 2}) {
        const std::string& field = fields[column == 1 ? i : fields.size() - 1 - i];
        const double expected = strtod_l(field.c_str(), nullptr, c);
        EXPECT_EQ(std::memcmp(&run->columns[column][i], &expected, sizeof expected), 0)
            << field << " read as " << run->columns[column][i];
      }
    }
  }
  freelocale(c);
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

TEST(ResultsFile, OnlyRegularFilesAreRead) {
  // A pipe without a writer: read, it would wait for one, and then seem empty.
  TempFile fifo("results.fifo");
  ASSERT_EQ(mkfifo(fifo.path.c_str(), 0600), 0);
  RunResults run;
  std::string err;
  EXPECT_FALSE(readResultsFile(fifo.path, &run, &err));
  EXPECT_EQ(err, fifo.path + ": it is not a regular file (a pipe, a device or a socket)");
  EXPECT_FALSE(readResultsFile("/dev/zero", &run, &err));
  EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
}

TEST(ResultsFile, FilesTooLargeForMemoryAreRefused) {
  // 100 GB of nothing (a sparse file): one endless first line.
  TempFile sparse("sparse.csv");
  std::ofstream(sparse.path).close();
  ASSERT_EQ(truncate(sparse.path.c_str(), 100'000'000'000LL), 0);
  RunResults run;
  std::string err;
  EXPECT_FALSE(readResultsFile(sparse.path, &run, &err));
  EXPECT_EQ(err, sparse.path + " line 1: the line is longer than 67 MB; this is no results file");

  // 1,000 rows of 3 numbers need 24 kB: refused with 10 kB free, read with 100 kB.
  TempFile big("big.csv");
  std::string text = "T,A,B\n";
  for (int i = 0; i < 1000; ++i)
    text += std::to_string(i) + ".0000000000e-03,1.0000000000e+00,-2.0000000000e+00\n";
  big.write(text);
  EXPECT_FALSE(readResultsFile(big.path, &run, &err, 10'000));
  EXPECT_EQ(err, big.path +
                     ": the file is too large to show: its numbers need about 27 kB of memory and "
                     "10 kB are free");
  ASSERT_TRUE(readResultsFile(big.path, &run, &err, 100'000)) << err;
  EXPECT_EQ(run.rows(), 1000u);
  EXPECT_EQ(run.columns[2].back(), -2);
  // The columns hold little more than the numbers.
  EXPECT_LE(run.columns[0].capacity(), 1100u);
}

TEST(ResultsFile, ReadingInChunksGivesWhatParsingTheTextGives) {
  // Rows across many reads, lines longer than a read, and a last line without its end.
  TempFile file("chunks.csv");
  std::string text = "T," + std::string(3 << 20, 'L') + ",B\r\n";
  for (int i = 0; i < 200000; ++i)
    text += std::to_string(i) + (i % 7 ? ",1.5,-2\r\n" : ", +1.5 ,-2e-400\n");
  text += "200000,3,4";
  file.write(text);
  RunResults fromFile, fromText;
  std::string err;
  ASSERT_TRUE(readResultsFile(file.path, &fromFile, &err)) << err;
  ASSERT_TRUE(parseResults(text, file.path, &fromText, &err)) << err;
  EXPECT_EQ(fromFile.labels, fromText.labels);
  EXPECT_EQ(fromFile.columns, fromText.columns);
  EXPECT_EQ(fromFile.rows(), 200001u);
  EXPECT_EQ(fromFile.columns[1].back(), 3);
  // A fault deep in the file is named by its line.
  file.write(text + "\n200001,x,4\n");
  EXPECT_FALSE(readResultsFile(file.path, &fromFile, &err));
  EXPECT_EQ(err, file.path + " line 200003: field 2 (" + std::string(3 << 20, 'L') +
                     ") \"x\" is not a number");
}

TEST(ResultsFile, FaultTextsTakeTheirFieldsInOnePass) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
    const char* filled;
  };
  const Case cases[] = {
      {"%1 line %2: x", {"a.csv", "7"}, "a.csv line 7: x"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1: y", {"100%2.csv", "no"}, "100%2.csv: y"},  // a field's own "%2" stays
      {"100% %3 %0 %", {"a"}, "100% %3 %0 %"},         // no such field
  };
  for (const Case& c : cases)
    EXPECT_EQ(filledText(c.text, c.fields), c.filled) << c.text;
  // The reader's fault as such a text, and as the message it makes.
  RunResults run;
  GraphText fault;
  EXPECT_FALSE(parseResults("T,EF3\n0,1\n1,2,3\n", "m.csv", &run, &fault));
  EXPECT_STREQ(fault.text, kTooManyFields);
  EXPECT_EQ(fault.fields, (std::vector<std::string>{"m.csv", "3", "2"}));
  EXPECT_EQ(fault.filled(), "m.csv line 3: more than the 2 fields of the header");
}

TEST(ResultsFile, RunNameIsTheFileNameWithoutCsv) {
  EXPECT_EQ(runName("/a/b/run1.csv"), "run1");
  EXPECT_EQ(runName("RUN2.CSV"), "RUN2");
  EXPECT_EQ(runName("/a/data.txt"), "data.txt");
  EXPECT_EQ(runName("/a/.csv"), ".csv");
}

}  // namespace
