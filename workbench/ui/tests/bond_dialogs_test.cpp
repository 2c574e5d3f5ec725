// The causality and initial value dialogs driven through their widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "initial_value_dialog.h"
#include "stroke_select_dialog.h"
#include "test_models.h"
#include "ui_test_support.h"
#include "user_questions.h"

namespace {

bool dark(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}

/// SE1, a 1-junction, R1, C1 and I1 on bonds 1 to 4 (I1 on bond 4).
struct StorageModel : ::testing::Test {
  StorageModel() {
    const int se = d.place(ElementKind::SE, 100, 200);
    const int j = d.place(ElementKind::OneJunction, 300, 200);
    const int r = d.place(ElementKind::R, 300, 80);
    const int c = d.place(ElementKind::C, 500, 200);
    const int i = d.place(ElementKind::I, 300, 350);
    d.bond(se, j);
    d.bond(j, r);
    d.bond(j, c);
    d.bond(j, i);
  }
  Drawing d;
  ScriptedQuestions questions;
};

// The upper picture has the stroke at the tail end, the lower at the head end; both show the
// half arrow at the head. The tail here is the 1-junction (width 15), so its end is at x = 70.
TEST_F(StorageModel, CausalityDialogPaintsBothChoicesAndReturnsTheCheckedOne) {
  const Bond& b = d.model->bonds[2];  // 1-junction -> C1
  StrokeSelectDialog dialog(*d.model, b.tail, b.head, false);
  EXPECT_EQ(dialog.windowTitle(), "Causality");
  EXPECT_TRUE(controlById<QRadioButton>(&dialog, 2000)->isChecked());
  dialog.show();
  const QImage image = dialog.grab().toImage();
  for (int y0 : {20, 80}) {
    SCOPED_TRACE(y0);
    EXPECT_TRUE(dark(image, 120, y0 + 25)) << "bond line";
    EXPECT_TRUE(dark(image, 177, y0 + 23)) << "half arrow";
    EXPECT_FALSE(dark(image, 177, y0 + 27)) << "the barb lies above the line";
    EXPECT_EQ(dark(image, 70, y0 + 21), y0 == 20) << "stroke at the tail end";
    EXPECT_EQ(dark(image, 185, y0 + 21), y0 == 80) << "stroke at the head end";
  }
  clickButton(&dialog, 2010);
  EXPECT_TRUE(dialog.strokeAtHead());
  clickButton(&dialog, 2000);
  EXPECT_FALSE(dialog.strokeAtHead());

  StrokeSelectDialog atHead(*d.model, b.tail, b.head, true);
  EXPECT_TRUE(controlById<QRadioButton>(&atHead, 2010)->isChecked());
}

TEST_F(StorageModel, InitialValueDialogShowsTheBondsNameAndStoresOnOk) {
  ASSERT_TRUE(d.model->prepareInitialValue(3));
  Bond& b = d.model->bonds[3];
  b.initValue.assign("2.5");
  b.hasInit = true;
  {
    InitialValueDialog dialog(*d.model, 3, CompilerType::C, questions);
    EXPECT_EQ(dialog.windowTitle(), "Initial value input");
    EXPECT_EQ(dialog.findChild<QLabel*>("initName")->text(), "MN4");
    EXPECT_TRUE(controlById<QCheckBox>(&dialog, 2580)->isChecked());
    EXPECT_EQ(controlById<QLineEdit>(&dialog, 2590)->text(), "2.5");
    controlById<QCheckBox>(&dialog, 2580)->setChecked(false);
    controlById<QLineEdit>(&dialog, 2590)->setText("9");
    clickButton(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_FALSE(b.hasInit);
  EXPECT_EQ(b.initValue.view(), "2.5");
  {
    InitialValueDialog dialog(*d.model, 3, CompilerType::C, questions);
    controlById<QCheckBox>(&dialog, 2580)->setChecked(true);
    controlById<QLineEdit>(&dialog, 2590)->setText("1.0E-03");
    clickButton(&dialog, 1);
  }
  EXPECT_TRUE(b.hasInit);
  EXPECT_EQ(b.initValue.view(), "1.0E-03");
  {
    InitialValueDialog dialog(*d.model, 3, CompilerType::C, questions);
    controlById<QLineEdit>(&dialog, 2590)->setText("7");
    clickButton(&dialog, 2);
  }
  EXPECT_EQ(b.initValue.view(), "1.0E-03");
  EXPECT_TRUE(questions.asked.empty());
}

// A value the translator would read differently (a blank inside, more than fkirn's 15 columns;
// the edit itself takes no more than ckirn3 reads) is refused; the dialog stays open and the bond
// keeps its value.
TEST_F(StorageModel, InitialValueTheTranslatorCannotReadIsRefused) {
  ASSERT_TRUE(d.model->prepareInitialValue(2));
  const struct {
    CompilerType language;
    const char* value;
  } cases[] = {{CompilerType::C, "1.0 E-03"},
               {CompilerType::C, ""},
               {CompilerType::Fortran, "1.00000000000001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    questions.asked.clear();
    InitialValueDialog dialog(*d.model, 2, c.language, questions);
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLabel*>("initName")->text(), "DP3");
    controlById<QCheckBox>(&dialog, 2580)->setChecked(true);
    controlById<QLineEdit>(&dialog, 2590)->setText(c.value);
    clickButton(&dialog, 1);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].caption, "入力エラー");
    EXPECT_TRUE(questions.asked[0].text.contains("初期値"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(d.model->bonds[2].hasInit);
    EXPECT_EQ(d.model->bonds[2].initValue.view(), kDefaultInitValue);
  }
}

}  // namespace
