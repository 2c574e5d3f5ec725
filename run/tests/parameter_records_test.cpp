// The parameter file written again in the layout it was read in, each changed value over its
// old number: what the tuned program reads is exactly the value set.
#include <gtest/gtest.h>

#include "parameter_records.h"

namespace {

const char kCFile[] =
    "LA  1  FL6            FL6\n"
    "PA   1   1.200000e+01 V0    :V              supply voltage\n"
    "PA   2   1.000000e-04 Jm    \n"
    "ST  1   0.000000e+00    MN3   \n"
    "END\n";

const char kFortranFile[] =
    "PA   1   0.12000000E+02 V0    :V              supply voltage\n"
    "PA   2   0.10000000E-03 Jm    \n"
    "END\n";

/// The number of record `line` (0-based) as the integrators read it (C locale): the word after
/// the record's number; Fortran's 0.ddd+124 has its "E" left out.
double numberOnLine(const std::string& text, int line) {
  size_t at = 0;
  for (int k = 0; k < line; ++k) at = text.find('\n', at) + 1;
  const std::string record = text.substr(at, text.find('\n', at) - at);
  const size_t first = record.find_first_not_of(' ', 6);
  std::string number = record.substr(first, record.find(' ', first) - first);
  const size_t sign = number.find_last_of("+-");
  if (sign != std::string::npos && sign > 1 && number[sign - 1] != 'E' && number[sign - 1] != 'e')
    number.insert(sign, "E");
  double value = -1;
  kirn::parseNumber(number, &value);
  return value;
}

}  // namespace

TEST(ParameterRecordsInPlace, NamesCommentsAndExactValuesInBothLayouts) {
  const std::pair<const char*, int> files[] = {{kCFile, 1}, {kFortranFile, 0}};
  for (const auto& [file, v0Line] : files) {
    kirn::ParameterRecords r;
    std::string err;
    ASSERT_TRUE(r.parse(file, &err)) << err;
    const auto params = r.parameters();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].name, "V0");
    EXPECT_EQ(params[0].value, 12);
    EXPECT_EQ(params[0].comment, "V              supply voltage");
    EXPECT_EQ(params[1].name, "Jm");
    EXPECT_EQ(params[1].comment, "");
    EXPECT_EQ(r.text(), file) << "unchanged values leave every byte";
    for (double v : {24.0, 12.000000000000002, 1.0 / 3, -7.5e-300, 6.02214076e123, 0.0}) {
      ASSERT_TRUE(r.setValue("V0", v));
      const std::string out = r.text();
      EXPECT_EQ(numberOnLine(out, v0Line), v) << out;
      kirn::ParameterRecords back;
      ASSERT_TRUE(back.parse(out, &err)) << err;
      EXPECT_EQ(back.parameters()[0].value, v);
      EXPECT_EQ(back.parameters()[0].comment, "V              supply voltage") << out;
      EXPECT_EQ(back.parameters()[1].value, 1e-4) << "the other record is kept";
    }
  }
}
