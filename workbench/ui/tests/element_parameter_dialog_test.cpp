// The element parameter dialog driven through its widgets.
#include "element_parameter_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "test_models.h"
#include "ui_test_support.h"
#include "user_questions.h"

namespace {

/// SE1 -> 1 -> C1 and 1 -> R1: three bonds; the dialog edits C1 (index 2).
class ElementParameterDialogTest : public ::testing::Test {
 protected:
  // SetUp only draws the circuit. Tests that change the model before the dialog reads it do so
  // before calling open().
  void SetUp() override {
    drawRcCircuit(drawing);
    model = drawing.model;
  }
  // Keys are typed rather than set, so the edit's own input rules, such as its length limit, apply
  // to the text.
  void type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  // An index of -1 leaves the combo with nothing chosen, which the tests use for their "nothing
  // chosen" cases.
  void choose(int id, int index) {
    controlById<QComboBox>(dialog.get(), id)->setCurrentIndex(index);
  }
  // Replaces any earlier dialog, always on element kC with the C translator.
  void open() {
    dialog = std::make_unique<ElementParameterDialog>(*model, kC, CompilerType::C, questions);
  }
  // Each tree row is joined with '|', for example "実数|q|charge", so a whole list can be compared
  // as a QStringList.
  QStringList rows(int id) {
    QStringList texts;
    auto* list = controlById<QTreeWidget>(dialog.get(), id);
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
      QStringList row;
      for (int c = 0; c < list->columnCount(); ++c) row << list->topLevelItem(r)->text(c);
      texts << row.join(QLatin1Char('|'));
    }
    return texts;
  }
  // The selection is cleared first, so only the given rows are taken by the remove buttons 2549
  // and 2551.
  void select(int id, std::initializer_list<int> rowsToSelect) {
    auto* list = controlById<QTreeWidget>(dialog.get(), id);
    list->clearSelection();
    for (int r : rowsToSelect) list->topLevelItem(r)->setSelected(true);
  }
  // Type combo 2540, name 2541 and comment 2542, then button 2548 adds the row.
  void addUse(int type, const QString& name, const QString& comment) {
    choose(2540, type);
    this->type(controlById<QLineEdit>(dialog.get(), 2541), name);
    this->type(controlById<QLineEdit>(dialog.get(), 2542), comment);
    clickButton(dialog.get(), 2548);
  }
  // Writes straight into a multi-line field (2300 to 2340) without typing, so newlines can be
  // given as "\n".
  void setText(int id, const QString& text) {
    controlById<QPlainTextEdit>(dialog.get(), id)->setPlainText(text);
  }

  // Index of C1 among the drawn elements.
  static constexpr int kC = 2;
  Drawing drawing;
  BondGraphModel* model = nullptr;
  ScriptedQuestions questions;
  std::unique_ptr<ElementParameterDialog> dialog;
};

TEST_F(ElementParameterDialogTest, OpensWithTheElementsTextsAndListsAndNothingChosen) {
  // The model holds CRLF line ends; the dialog shows them as plain "\n", as the next checks
  // expect.
  model->setElementTexts(kC, "C=Z/Cap;\r\nx=1;", "Cap\r\nK", "1.0E-06\r\n2", "F", "", nullptr);
  model->addUseVar(kC, kRealTypeText, "q", "charge", nullptr);
  model->addFbVar(kC, "e2", "Effort", "2", nullptr);
  open();
  EXPECT_EQ(dialog->windowTitle(), "C1 - Parameters and characteristic equations");
  EXPECT_EQ(controlById<QPlainTextEdit>(dialog.get(), 2300)->toPlainText(), "C=Z/Cap;\nx=1;");
  EXPECT_EQ(controlById<QPlainTextEdit>(dialog.get(), 2310)->toPlainText(), "Cap\nK");
  EXPECT_EQ(controlById<QPlainTextEdit>(dialog.get(), 2320)->toPlainText(), "1.0E-06\n2");
  EXPECT_EQ(rows(2543), QStringList{"実数|q|charge"});
  EXPECT_EQ(rows(2547), QStringList{"e2|Effort|2"});
  auto* bonds = controlById<QComboBox>(dialog.get(), 2546);
  ASSERT_EQ(bonds->count(), 3);
  EXPECT_EQ(bonds->itemText(0), "1");
  EXPECT_EQ(bonds->itemText(2), "3");
  // None of the three combos starts with an entry chosen.
  for (int id : {2540, 2545, 2546})
    EXPECT_EQ(controlById<QComboBox>(dialog.get(), id)->currentIndex(), -1);
  auto* list = controlById<QTreeWidget>(dialog.get(), 2543);
  EXPECT_EQ(list->headerItem()->text(2), "コメント");
  EXPECT_EQ(list->columnWidth(0), 40);
  EXPECT_EQ(list->columnWidth(2), 85);
}

// A new element (no equation, no parameters) starts with its kind's template for the chosen
// translator, so that OK alone gives it a law that runs.
TEST_F(ElementParameterDialogTest, ANewElementStartsWithTheTemplateOfItsKindAndTranslator) {
  // These are the second R and second C, so their titles and template names carry the number 2, as
  // in "Res2".
  const int r2 = model->placeElement(ElementKind::R, 700, 400, nullptr);
  const int c2 = model->placeElement(ElementKind::C, 700, 600, nullptr);
  ASSERT_GE(c2, 0);
  dialog = std::make_unique<ElementParameterDialog>(*model, r2, CompilerType::C, questions);
  EXPECT_EQ(dialog->windowTitle(), "R2 - Parameters and characteristic equations");
  EXPECT_EQ(controlById<QPlainTextEdit>(dialog.get(), 2300)->toPlainText(),
            "if(J==0) R=Z*Res2;\nif(J!=0) R=Z/Res2;");
  EXPECT_EQ(controlById<QPlainTextEdit>(dialog.get(), 2310)->toPlainText(), "Res2");
  EXPECT_EQ(controlById<QPlainTextEdit>(dialog.get(), 2320)->toPlainText(), "1.0");
  EXPECT_EQ(controlById<QPlainTextEdit>(dialog.get(), 2340)->toPlainText(), "resistance");
  clickButton(dialog.get(), 1);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // OK turns the shown "\n" back into "\r\n" in the model.
  EXPECT_EQ(model->elements[r2].equation.view(), "if(J==0) R=Z*Res2;\r\nif(J!=0) R=Z/Res2;");
  EXPECT_EQ(model->elements[r2].parName.view(), "Res2");
  EXPECT_EQ(model->elements[r2].parValue.view(), "1.0");

  dialog = std::make_unique<ElementParameterDialog>(*model, c2, CompilerType::Fortran, questions);
  EXPECT_EQ(dialog->windowTitle(), "C2 - Parameters and characteristic equations");
  // The Fortran template line starts with six spaces.
  EXPECT_EQ(controlById<QPlainTextEdit>(dialog.get(), 2300)->toPlainText(), "      C=Z/Cap2");
  // Cancel keeps the element new: nothing of the template is stored.
  clickButton(dialog.get(), 2);
  // Cancel leaves the element as new as before.
  EXPECT_TRUE(model->elements[c2].equation.empty());
  EXPECT_TRUE(model->elements[c2].parName.empty());
  EXPECT_TRUE(questions.asked.empty());
}

TEST_F(ElementParameterDialogTest, UsedVariablesChangeTheModelAtOnceAndStayAfterCancel) {
  open();
  // With no type chosen, nothing is added; the next steps show that a missing name does the same.
  addUse(-1, "n", "");  // no type chosen: nothing
  choose(2540, 0);
  type(controlById<QLineEdit>(dialog.get(), 2541), "");
  clickButton(dialog.get(), 2548);  // no name: nothing
  EXPECT_EQ(model->elements[kC].useVarCount, 0);
  addUse(0, "n", "count");
  addUse(1, "a", "");
  addUse(1, "b", "");
  const Element& e = model->elements[kC];
  ASSERT_EQ(e.useVarCount, 3);
  // Combo index 0 gives the integer type and index 1 the real type.
  EXPECT_EQ(e.useVars[0].type.view(), kIntegerTypeText);
  EXPECT_EQ(e.useVars[1].type.view(), kRealTypeText);
  EXPECT_EQ(e.useVars[0].comment.view(), "count");
  // Rows 0 and 2 are removed together, leaving only "a".
  select(2543, {0, 2});
  clickButton(dialog.get(), 2549);
  EXPECT_EQ(rows(2543), QStringList{"実数|a|"});
  EXPECT_EQ(e.useVarCount, 1);
  EXPECT_EQ(e.useVars[0].name.view(), "a");
  // Rows went into the model when they were added, so reject undoes none of them.
  dialog->reject();
  EXPECT_EQ(e.useVarCount, 1);
  EXPECT_TRUE(questions.asked.empty());
}

TEST_F(ElementParameterDialogTest, FeedbackVariablesNeedAllThreeInputs) {
  open();
  auto* name = controlById<QLineEdit>(dialog.get(), 2544);
  type(name, "e3");
  choose(2545, 0);
  // The name and variable are set but no bond is chosen, so the add does nothing.
  clickButton(dialog.get(), 2550);  // no bond chosen
  EXPECT_EQ(model->elements[kC].fbVarCount, 0);
  // Index 2 of the bond combo is bond "3".
  choose(2546, 2);
  clickButton(dialog.get(), 2550);
  type(name, "f1");
  choose(2545, 1);
  choose(2546, 0);
  clickButton(dialog.get(), 2550);
  const Element& e = model->elements[kC];
  ASSERT_EQ(e.fbVarCount, 2);
  EXPECT_EQ(e.fbVars[0].var.view(), "Effort");
  EXPECT_EQ(e.fbVars[0].bond.view(), "3");
  EXPECT_EQ(rows(2547), (QStringList{"e3|Effort|3", "f1|Flow|1"}));
  select(2547, {0});
  clickButton(dialog.get(), 2551);
  EXPECT_EQ(rows(2547), QStringList{"f1|Flow|1"});
  EXPECT_EQ(e.fbVars[0].name.view(), "f1");
}

// y1 is a function of <math.h>, which "temp.c" includes: a C feedback variable cannot take the
// name.
TEST_F(ElementParameterDialogTest, AFeedbackNameTheSimulationProgramUsesIsRefused) {
  open();
  // The C feedback name y1 is refused even with all three inputs given.
  type(controlById<QLineEdit>(dialog.get(), 2544), "y1");
  choose(2545, 0);
  choose(2546, 0);
  clickButton(dialog.get(), 2550);
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_TRUE(
      questions.asked[0].text.contains("変数名 y1 はシミュレーションプログラムが使う名前です."))
      << questions.asked[0].text.toStdString();
  EXPECT_EQ(model->elements[kC].fbVarCount, 0);
  EXPECT_TRUE(rows(2547).isEmpty());
}

// The name edits take 14 characters, the tables 9 bytes: the model refuses with its message and
// neither the table nor the list grows.
TEST_F(ElementParameterDialogTest, ANameLongerThanItsTableIsRefused) {
  open();
  // Ten characters fit the 14-character edit but not the 9-byte table.
  addUse(0, "abcdefghij", "");
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0].caption, "入力エラー");
  EXPECT_TRUE(questions.asked[0].text.contains("変数名"));
  EXPECT_EQ(model->elements[kC].useVarCount, 0);
  EXPECT_TRUE(rows(2543).isEmpty());
}

TEST_F(ElementParameterDialogTest, OkStoresTheTextsAsCp932WithCrLfAndClearsTheLegacyTexts) {
  Element& e = model->elements[kC];
  // Legacy fields are filled first so that OK visibly clears them.
  e.spareName.assign("old");
  e.spareText[3].assign("legacy");
  e.spareFlag[2] = 1;
  open();
  setText(2300, "C=Z/Cap;\nx=1;");
  // The trailing newline is dropped rather than stored as an empty line.
  setText(2310, "Cap\nK\n");  // the Return after the last line makes no empty parameter
  setText(2320, "1.0E-06\n2");
  setText(2330, "F\n-");
  setText(2340, "容量\n係数");
  clickButton(dialog.get(), 1);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_EQ(e.equation.view(), "C=Z/Cap;\r\nx=1;");
  EXPECT_EQ(e.parName.view(), "Cap\r\nK");
  EXPECT_EQ(e.parValue.view(), "1.0E-06\r\n2");
  EXPECT_EQ(e.parUnit.view(), "F\r\n-");
  // The comment's CP932 bytes, with its two lines joined by CRLF.
  EXPECT_EQ(e.parComment.view(), "\x97\x65\x97\xca\r\n\x8c\x57\x90\x94");
  EXPECT_TRUE(e.spareName.empty());
  EXPECT_TRUE(e.spareText[3].empty());
  EXPECT_EQ(e.spareFlag[2], 0);
}

// Texts the translators would misread, or that do not fit, are refused on OK with a message
// naming the field (and the line); the model keeps its texts and the dialog stays open.
TEST_F(ElementParameterDialogTest, TextsTheTranslatorsCannotReadAreRefusedWithTheirLine) {
  struct Case {
    int id;
    QString text;
    QString expected;  // part of the message
  } cases[] = {
      {2310, "Cap\nCapacity", "変数名の2行目"},
      {2310, "a b", "変数名の1行目"},
      {2320, "1.0\n2 .0", "値の2行目"},
      {2320, "1.00000000000000001", "値の1行目"},
      {2320, "1.0\n",
       "値の2行目: パラメータ値を入力してください."},  // the translators would read 0
      {2310, "Cap\nT", "変数名の2行目: 変数名 T はシミュレーションプログラムが使う名前です."},
      {2340, "Ω ok\n😀", "「😀」"},
      {2300, QString(2100, QLatin1Char('x')), "特性式"},
  };
  // Snapshot of the model's texts; every refused case must leave these unchanged.
  const std::string equation = model->elements[kC].equation.str();
  const std::string names = model->elements[kC].parName.str();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(30).toStdString());
    questions.asked.clear();
    // One answer per case, for the single error message.
    questions.answers = {Answer::Ok};
    open();
    // Each case starts from valid texts and then overwrites one field, so only that field can
    // fail.
    setText(2310, "Cap\nK");
    setText(2320, "1.0\n2.0");
    setText(2300, "C=Z/Cap;");
    setText(c.id, c.text);
    // Shown first so that isVisible() can prove the dialog stayed open after the refusal.
    dialog->show();
    clickButton(dialog.get(), 1);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_TRUE(questions.asked[0].text.contains(c.expected))
        << questions.asked[0].text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(model->elements[kC].equation.view(), equation);
    EXPECT_EQ(model->elements[kC].parName.view(), names);
  }
}

}  // namespace
