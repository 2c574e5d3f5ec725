// The model core's messages are made from its texts table: with a lookup installed, every
// piece of a message (pattern and the names put into it) comes out translated.
#include "model_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "kie_file.h"
#include "model_checks.h"
#include "model_document.h"
#include "test_models.h"
#include "translator_fields.h"

namespace {

/// A resistor with one parameter line, asked for its third: the refusal names the element and
/// the line.
std::string missingParameterLine(std::string* label) {
  Drawing d;
  const int r = d.place(ElementKind::R, 200, 200);
  d.model->setElementTexts(r, "F=E/RES;", "RES", "1.0e3", "Ohm", "", nullptr);
  *label = d.model->elementLabel(r);
  std::string err;
  EXPECT_FALSE(d.document.setParameterValue(r, 2, "1.0", CompilerType::C, &err));
  return err;
}

// Lookup installed by the fixture: it translates only entries of kModelTextContext found in the
// table; any other context or unknown source comes back unchanged.
std::string english(const char* context, const char* source) {
  static const std::map<std::string, std::string> table = {
      {kKieUnreadable, "Cannot read the KIE file: %1"},
      {kFileEndsEarly, "The file ends too early"},
      {kAtByte, "%1 (at byte %2)"},
      {kEnterField, "Enter the %1."},
      {kFieldStartTime, "start time"},
      {kTooLongChars, "The %1 is too long (at most %2 characters)."},
      {kFieldOutputPoints, "output points"},
      {kZeroJunction, "0-junction"},
      {kJunctionStrokesAt,
       "%1 (bonds %2): %3 causal strokes at the junction end (bonds %5); there must be %4."},
      {kNoParameterLine, "%1 has no parameter line %2."},
  };
  if (std::string(context) != kModelTextContext) return source;
  const auto it = table.find(source);
  return it == table.end() ? std::string(source) : it->second;
}

// The lookup is process-wide state, so TearDown removes it; otherwise later tests, such as the one
// without a lookup, would see English.
class ModelTexts : public ::testing::Test {
 protected:
  void SetUp() override { setTextLookup(&english); }
  void TearDown() override { setTextLookup(nullptr); }
};

TEST_F(ModelTexts, MessagesAreBuiltFromTranslatedEntries) {
  auto model = std::make_unique<BondGraphModel>();
  std::string err;
  // Empty input fails at byte 0, and the message nests three entries: kKieUnreadable wraps
  // kAtByte, which wraps kFileEndsEarly, each translated.
  EXPECT_FALSE(loadKie("", model.get(), &err));
  EXPECT_EQ(err, "Cannot read the KIE file: The file ends too early (at byte 0)");

  // An empty start time gives kEnterField with the translated field name kFieldStartTime put in as
  // %1.
  EXPECT_FALSE(numericalConditionsFit("", "1", "0.1", "10", CompilerType::C, &err));
  EXPECT_EQ(err, "Enter the start time.");
  // Ten digits exceed the 9-character limit for output points.
  EXPECT_FALSE(numericalConditionsFit("0", "1", "0.1", "1234567890", CompilerType::C, &err));
  EXPECT_EQ(err, "The output points is too long (at most 9 characters).");

  // Both bonds carry their stroke at the junction end, so the check counts 2 where the 0-junction
  // allows 1; placeholders %4 and %5 are filled out of order.
  const int j = model->placeElement(ElementKind::ZeroJunction, 300, 300, nullptr);
  for (int k = 0; k < 2; ++k) {
    const int r = model->placeElement(ElementKind::R, 100 + 200 * k, 100, nullptr);
    model->addBond(j, k, r, 4, false, nullptr);
  }
  EXPECT_EQ(junctionProblem(*model, j),
            "0-junction (bonds 1, 2): 2 causal strokes at the junction end (bonds 1, 2); there "
            "must be 1.");

  std::string label;
  err = missingParameterLine(&label);
  EXPECT_EQ(err, label + " has no parameter line 3.");
}

// Without a lookup (the command-line programs) the texts stay as written.
TEST(ModelTextsWithoutLookup, MessagesKeepTheSourceTexts) {
  auto model = std::make_unique<BondGraphModel>();
  std::string err;
  EXPECT_FALSE(loadKie("", model.get(), &err));
  // Without a lookup the same failure keeps the source-language pattern and pieces.
  EXPECT_EQ(err, "KIEファイルを読み込めません: ファイルが途中で終わっています (0バイト目)");
  std::string label;
  err = missingParameterLine(&label);
  EXPECT_EQ(err, label + " にパラメータ3行目がありません.");
}

}  // namespace
