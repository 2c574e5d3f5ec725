// The PA records of "temp.PAR" read and written again through the translators' emitters.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "c_emitter.h"
#include "fortran_emitter.h"
#include "parameter_records.h"

namespace {

// A C-layout file with a label record, three PA records (the third without unit or description), a
// state count and a state record; every line that is not a PA record is expected back byte for
// byte.
const char kCFile[] =
    "LA  1  EF3            EF3\n"
    "PA   1   1.000000e+00 E0    :V              source voltage\n"
    "PA   2   1.000000e+03 Res   :Ohm            resistance\n"
    "PA   3   1.000000e-06 Cap   \n"
    "NS       1               NUMBER OF STATE VARIABLES\n"
    "ST  1   0.000000e+00    DP3   \n"
    "END\n";

// The Fortran layout writes a three-digit exponent as sign and digits with no E letter, as in the
// second record, and the emitter must reproduce that form.
const char kFortranFile[] =
    "PA   1   0.10000000E+01 E0    :V              source voltage\n"
    "PA   2   0.10000000+100 Res   :Ohm            resistance\n"
    "END\n";

}  // namespace

TEST(ParameterRecords, NewValuesInTheTranslatorsLayout) {
  kirn::ParameterRecords r;
  std::string err;
  ASSERT_TRUE(r.parse(kCFile, &err)) << err;
  // Names come back in the order of their records in the file.
  EXPECT_EQ(r.names(), (std::vector<std::string>{"E0", "Res", "Cap"}));
  kirn::CEmitter c;
  // With no value set, text() rebuilds the parsed file exactly, so any difference comes only from
  // setValue.
  EXPECT_EQ(r.text(c), kCFile) << "unchanged values give the same file";
  ASSERT_TRUE(r.setValue("Res", 2500));
  ASSERT_TRUE(r.setValue("Cap", 4.7e-9));
  // A name with no PA record is refused rather than added.
  EXPECT_FALSE(r.setValue("Ind", 1));
  std::string out = r.text(c);
  // The new value takes the old value's place while the name, unit and description columns stay
  // where they were.
  EXPECT_NE(out.find("PA   2   2.500000e+03 Res   :Ohm            resistance\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("PA   3   4.700000e-09 Cap   \n"), std::string::npos) << out;
  // Records after the PA block, and the END record, pass through unchanged.
  EXPECT_NE(out.find("ST  1   0.000000e+00    DP3   \nEND\n"), std::string::npos);
}

TEST(ParameterRecords, FortranNumbersWithThreeDigitExponents) {
  kirn::ParameterRecords r;
  std::string err;
  ASSERT_TRUE(r.parse(kFortranFile, &err)) << err;
  kirn::FortranEmitter f;
  EXPECT_EQ(r.text(f), kFortranFile);
  ASSERT_TRUE(r.setValue("E0", 12.5));
  std::string out = r.text(f);
  // In the Fortran layout 12.5 becomes the normalised mantissa 0.125 times ten to the 2, written
  // 0.12500000E+02.
  EXPECT_EQ(out.substr(0, out.find('\n')),
            "PA   1   0.12500000E+02 E0    :V              source voltage");
}

TEST(ParameterRecords, ValuesReadBackExactly) {
  // What the program reads back (the runtimes read any number of digits) is the value set.
  kirn::CEmitter c;
  kirn::FortranEmitter f;
  const std::pair<const kirn::Emitter*, const char*> files[] = {{&c, kCFile}, {&f, kFortranFile}};
  for (const auto& [emitter, file] : files) {
    // The values cover more digits than the translators print (1000.0001, 1/3), a three-digit
    // exponent, a negative sign and a subnormal, and each must survive strtod on the written text.
    for (double v : {1000.0001, 0.1, 1.0 / 3, 2.5e-7 * (1 + 1e-15), -6.02214076e123, 1e-320}) {
      kirn::ParameterRecords r;
      std::string err;
      ASSERT_TRUE(r.parse(file, &err)) << err;
      ASSERT_TRUE(r.setValue("E0", v));
      const std::string out = r.text(*emitter);
      kirn::ParameterRecords back;
      ASSERT_TRUE(back.parse(out, &err)) << err;
      // The value field starts at the first non-blank after the six characters "PA   1" and ends
      // at the next blank.
      const size_t at = out.find("PA   1");
      const std::string line = out.substr(at, out.find('\n', at) - at);
      const size_t first = line.find_first_not_of(' ', 6);
      std::string number = line.substr(first, line.find(' ', first) - first);
      // For "-0.60221408+124" the last sign found is the exponent's, preceded by a digit, so E is
      // inserted; for "2.5e-07" it follows 'e' and nothing changes.
      const size_t sign = number.find_last_of("+-");
      if (sign > 1 && std::isdigit(static_cast<unsigned char>(number[sign - 1])))
        number.insert(sign, "E");  // Fortran's 0.ddd+124
      EXPECT_EQ(std::strtod(number.c_str(), nullptr), v) << line;
      // Whatever width the number takes, the name and unit still follow it.
      EXPECT_NE(line.find(" E0    :V "), std::string::npos) << line;
    }
  }
  // A value the translator's digits carry is written as the translator writes it.
  kirn::ParameterRecords r;
  std::string err;
  ASSERT_TRUE(r.parse(kCFile, &err));
  ASSERT_TRUE(r.setValue("E0", 0.5));
  // 0.5 fits the C layout's seven significant digits, so it is written exactly as the translator
  // would write it.
  EXPECT_NE(r.text(c).find("\nPA   1   5.000000e-01 E0"), std::string::npos);
  ASSERT_TRUE(r.setValue("E0", 1000.0001));
  // 1000.0001 needs eight significant digits, so the mantissa grows by one digit rather than being
  // rounded to 1.000000e+03.
  EXPECT_NE(r.text(c).find("\nPA   1   1.0000001e+03 E0    :V "), std::string::npos);
}

TEST(ParameterRecords, DamagedFilesRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"PA   1   1.000000e+00 E0    \n", "no END record"},
      {"PA   x   1.000000e+00 E0    \nEND\n", "line 1: a parameter record without its number"},
      {"NS 1\nPA   1   abc E0    \nEND\n", "line 2: a parameter record without its value"},
      {"PA   1\nEND\n", "without its value"},
  };
  for (const auto& [text, why] : cases) {
    kirn::ParameterRecords r;
    std::string err;
    EXPECT_FALSE(r.parse(text, &err)) << text;
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
}
