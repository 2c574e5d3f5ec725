// The compiler selection, output variables, numerical conditions, output file name and
// experimental data dialogs driven through their widgets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "file_access.h"
#include "input_exp_result_dialog.h"
#include "out_variable_dialog.h"
#include "output_setting_dialog.h"
#include "profile_file.h"
#include "select_compiler_dialog.h"
#include "test_models.h"
#include "time_step_dialog.h"
#include "ui_test_support.h"
#include "user_questions.h"

namespace {

// Builds one string per top-level row of the tree widget with that id, joining its columns with
// '|'. A row holding "Effort" and "2: 1J1-C1" becomes "Effort|2: 1J1-C1", so a test can compare
// the whole list in one check.
QStringList Rows(QObject* dialog, int id) {
  QStringList texts;
  auto* list = controlById<QTreeWidget>(dialog, id);
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    QStringList row;
    for (int c = 0; c < list->columnCount(); ++c) row << list->topLevelItem(r)->text(c);
    texts << row.join(QLatin1Char('|'));
  }
  return texts;
}

// Clears any earlier selection first, so only the listed rows end up selected. Each index must
// name an existing top-level row.
void selectRows(QObject* dialog, int id, std::initializer_list<int> rows) {
  auto* list = controlById<QTreeWidget>(dialog, id);
  list->clearSelection();
  for (int r : rows) list->topLevelItem(r)->setSelected(true);
}

// Picks the combo entry whose text matches exactly. When none matches, findText gives -1, which
// leaves the box with no current entry.
void chooseEntry(QObject* dialog, int id, const QString& text) {
  auto* box = controlById<QComboBox>(dialog, id);
  box->setCurrentIndex(box->findText(text));
}

// Sets the field's text directly, without key events, so the dialog reads it only when a button is
// clicked.
void setControlText(QObject* dialog, int id, const QString& text) {
  controlById<QLineEdit>(dialog, id)->setText(text);
}

// ---- compiler selection

class SelectCompilerTest : public ::testing::Test {
 protected:
  // kirn.ini lives in this test's own temporary folder, so every test starts without the file
  // unless writeIni made one.
  std::string iniPath() const { return folder.path().toStdString() + "/kirn.ini"; }
  // Binary mode writes the bytes unchanged, including "\n" line ends and stray bytes. The
  // temporary stream is flushed and closed at the end of the statement, before any dialog reads
  // the file.
  void writeIni(const std::string& text) { std::ofstream(iniPath(), std::ios::binary) << text; }
  // Parses the file's current bytes on every call, so a read after a dialog's OK sees what that
  // dialog wrote.
  ProfileFile readIni() const { return ProfileFile::parse(readFileBytes(iniPath())); }

  QTemporaryDir folder;
  DiskFileAccess files;
  ScriptedQuestions questions;
  // Starts as Fortran, so the tests can see each dialog overwrite it through the pointer as soon
  // as it is constructed.
  CompilerType compilerType = CompilerType::Fortran;
};

TEST_F(SelectCompilerTest, WithoutKirnIniTheDefaultCommandsAreOfferedAndOkWritesTheSection) {
  SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
  EXPECT_EQ(dialog.windowTitle(), "コンパイラの選択");
  // With no file to read, construction itself sets the caller's type to C.
  EXPECT_EQ(compilerType, CompilerType::C);
  EXPECT_TRUE(controlById<QRadioButton>(&dialog, 2600)->isChecked());
  EXPECT_EQ(controlById<QRadioButton>(&dialog, 2600)->text(), "C Langage");
  EXPECT_EQ(controlById<QLineEdit>(&dialog, 2650)->text(), "gcc -O2 -o temp");
  EXPECT_EQ(controlById<QLineEdit>(&dialog, 2660)->text(), "gfortran -O2 -o temp");
  // Button 2610 selects Fortran, which is why the file then holds Type=1 and the caller's type
  // changes only once OK is clicked.
  clickButton(&dialog, 2610);
  setControlText(&dialog, 2660, "gfortran -O3 -o temp");
  // Id 1 is the OK button throughout these dialogs.
  clickButton(&dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(compilerType, CompilerType::Fortran);
  // Keys are written in a fixed order, and the C command keeps its default because it was never
  // edited.
  EXPECT_EQ(readFileBytes(iniPath()),
            "[Compiler]\nType=1\nC_Command=gcc -O2 -o temp\nF_Command=gfortran -O3 -o temp\n");
}

// OK replaces the whole Compiler section (a key added by hand is gone) and keeps the others.
TEST_F(SelectCompilerTest, OkLeavesExactlyTheThreeKeysAndTheOtherSections) {
  // An extra section and a hand-added key inside Compiler, to show what OK keeps and what it
  // drops.
  writeIni(
      "[Directory]\nData=/w/Csv/\n[Compiler]\nType=1\nC_Command=cc -o temp\n"
      "F_Command=f95 -o temp\nExtra=1\n");
  SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
  // Type=1 read from the file gives Fortran and checks the Fortran button.
  EXPECT_EQ(compilerType, CompilerType::Fortran);
  EXPECT_TRUE(controlById<QRadioButton>(&dialog, 2610)->isChecked());
  EXPECT_EQ(controlById<QLineEdit>(&dialog, 2650)->text(), "cc -o temp");
  clickButton(&dialog, 2600);
  clickButton(&dialog, 1);
  EXPECT_EQ(compilerType, CompilerType::C);
  const ProfileFile ini = readIni();
  // Choosing C writes Type=0, while the unedited Fortran command is carried over from the file.
  EXPECT_EQ(ini.getString("Compiler", "Type"), "0");
  EXPECT_EQ(ini.getString("Compiler", "F_Command"), "f95 -o temp");
  EXPECT_FALSE(ini.getString("Compiler", "Extra").has_value());
  EXPECT_EQ(ini.getString("Directory", "Data"), "/w/Csv/");
}

// The quick run's C command has a key of its own: shown from "[QuickRun] C_Command", written
// by OK when typed, removed when the field is emptied (the quick run then chooses again). A key
// left empty by hand (the C command) shows as that command and stays empty when left so.
TEST_F(SelectCompilerTest, TheQuickRunsCommandIsAKeyOfItsOwn) {
  {
    // No file yet: the quick-run field is empty but shows a placeholder hint.
    SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
    EXPECT_EQ(controlById<QLineEdit>(&dialog, 2670)->text(), "");
    EXPECT_FALSE(controlById<QLineEdit>(&dialog, 2670)->placeholderText().isEmpty());
    setControlText(&dialog, 2670, "tcc -g -o temp");
    clickButton(&dialog, 1);
  }
  // OK wrote only the QuickRun key; the Compiler C command stays at its default.
  EXPECT_EQ(readIni().getString("QuickRun", "C_Command"), "tcc -g -o temp");
  EXPECT_EQ(readIni().getString("Compiler", "C_Command"), "gcc -O2 -o temp");
  {
    SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
    EXPECT_EQ(controlById<QLineEdit>(&dialog, 2670)->text(), "tcc -g -o temp");
    // A field holding only a space counts as emptied, so OK removes the key instead of writing a
    // blank.
    setControlText(&dialog, 2670, " ");
    clickButton(&dialog, 1);
  }
  EXPECT_FALSE(readIni().getString("QuickRun", "C_Command").has_value());

  // An existing but empty QuickRun key next to a Compiler C command.
  writeIni(
      "[Compiler]\nType=0\nC_Command=cc -o temp\nF_Command=f95 -o temp\n"
      "[QuickRun]\nC_Command=\n");
  // The empty case leaves the field as shown, which displays the compiler command "cc -o temp",
  // yet the key must stay empty. The second case types a command that must be stored as typed.
  for (const char* typed : {"", "cc -O1 -o temp"}) {
    SCOPED_TRACE(typed);
    SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
    EXPECT_EQ(controlById<QLineEdit>(&dialog, 2670)->text(), "cc -o temp");
    if (*typed) setControlText(&dialog, 2670, typed);
    clickButton(&dialog, 1);
    // For "" this expects the empty value, not the displayed "cc -o temp".
    EXPECT_EQ(readIni().getString("QuickRun", "C_Command"), typed);
    // Restores the same file so the next pass starts from an identical state.
    writeIni(
        "[Compiler]\nType=0\nC_Command=cc -o temp\nF_Command=f95 -o temp\n"
        "[QuickRun]\nC_Command=\n");
  }

  // Too long: refused like the other commands, the dialog stays.
  SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
  // Shown so that isVisible can tell whether the refusal kept the dialog open.
  dialog.show();
  // 260 characters is more than a command may hold, so OK must ask one question and write nothing.
  setControlText(&dialog, 2670, QString(260, QLatin1Char('x')));
  clickButton(&dialog, 1);
  EXPECT_EQ(questions.asked.size(), 1u);
  EXPECT_TRUE(dialog.isVisible());
  // The key keeps the empty value left by the last rewrite, because nothing was saved.
  EXPECT_EQ(readIni().getString("QuickRun", "C_Command"), "");
}

TEST_F(SelectCompilerTest, EscapeAndTheCloseBoxLeaveItOpen) {
  SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
  dialog.show();
  // Escape must not reject the dialog; only OK ends it.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // close() returns false because the close event is ignored, and no file is created.
  EXPECT_FALSE(dialog.close());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(std::filesystem::exists(iniPath()));
}

// A damaged file (no closing bracket, stray bytes, a type that is no number) reads as far as it
// can and is rebuilt by OK; a file that cannot be written (here a folder of that name) is
// reported, and the choice still holds for the session.
TEST_F(SelectCompilerTest, ADamagedOrUnwritableKirnIniIsRebuiltOrReported) {
  // The length argument takes the string up to its final "Type=", so the bytes after the first
  // embedded zero-free run are kept as written rather than cut at a terminator.
  writeIni(std::string("[Compiler\n\xff\xfe\x01garbage\nType=x1\n[Compiler]\nType=\n", 44));
  {
    SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
    // An unreadable or empty Type falls back to C.
    EXPECT_EQ(compilerType, CompilerType::C);
    clickButton(&dialog, 1);
  }
  const ProfileFile ini = readIni();
  EXPECT_EQ(ini.getString("Compiler", "Type"), "0");
  EXPECT_EQ(ini.getString("Compiler", "C_Command"), "gcc -O2 -o temp");
  // Rebuilding a damaged file asks the user nothing.
  EXPECT_TRUE(questions.asked.empty());

  const std::string blocked = folder.path().toStdString() + "/blocked";
  // A folder named kirn.ini makes writing the file fail.
  std::filesystem::create_directories(blocked + "/kirn.ini");
  SelectCompilerDialog dialog(files, blocked + "/kirn.ini", &compilerType, questions);
  clickButton(&dialog, 2610);
  clickButton(&dialog, 1);
  // Exactly one message reports the failed write. The dialog is still accepted and the Fortran
  // choice reaches the caller.
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(compilerType, CompilerType::Fortran);
}

TEST_F(SelectCompilerTest, ACommandLongerThanTheSettingsHoldIsRefusedNotCut) {
  SelectCompilerDialog dialog(files, iniPath(), &compilerType, questions);
  dialog.show();
  // An over-long C command is refused whole rather than shortened. The dialog stays open and no
  // file appears.
  setControlText(&dialog, 2650, QString(260, QLatin1Char('x')));
  clickButton(&dialog, 1);
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(std::filesystem::exists(iniPath()));
}

// ---- output variables

class OutputSettingTest : public ::testing::Test {
 protected:
  // The RC drawing's model starts with one output variable, seen in the first test's first row.
  OutputSettingTest() { drawRcCircuit(d); }
  // The run callback records which widget asked for the run and returns runStarts. This lets a
  // test choose whether the run refused.
  std::unique_ptr<OutputSettingDialog> open() {
    return std::make_unique<OutputSettingDialog>(
        *d.model,
        [this](QWidget* owner) {
          runOwners.push_back(owner);
          return runStarts;
        },
        questions);
  }
  Drawing d;
  ScriptedQuestions questions;
  std::vector<QWidget*> runOwners;
  // Read when the callback runs, so changing it between clicks changes the outcome.
  bool runStarts = true;
};

TEST_F(OutputSettingTest, AddAndDeleteChangeTheOutputListAtOnce) {
  auto dialog = open();
  EXPECT_EQ(dialog->windowTitle(), "出力変数の決定");
  EXPECT_EQ(Rows(dialog.get(), 2534), QStringList{"Effort|2: 1J1-C1"});
  // Six quantities are offered in the quantity box.
  EXPECT_EQ(controlById<QComboBox>(dialog.get(), 2530)->count(), 6);
  // Each bond with its two ends, tail first; the entry's data is the number the model keeps.
  auto* bonds = controlById<QComboBox>(dialog.get(), 2531);
  ASSERT_EQ(bonds->count(), 3);
  EXPECT_EQ(bonds->itemText(0), "1: SE1-1J1");
  EXPECT_EQ(bonds->itemText(2), "3: 1J1-R1");
  EXPECT_EQ(bonds->itemData(2).toString(), "3");
  // Flow is chosen but no bond is current yet, so Add changes nothing.
  chooseEntry(dialog.get(), 2530, "Flow");
  clickButton(dialog.get(), 2533);  // no bond chosen
  EXPECT_EQ(d.model->outCount, 1);
  chooseEntry(dialog.get(), 2531, "2: 1J1-C1");
  clickButton(dialog.get(), 2533);
  // A second Add with the same choice adds a duplicate row; duplicates are kept.
  clickButton(dialog.get(), 2533);
  chooseEntry(dialog.get(), 2530, "Energy");
  chooseEntry(dialog.get(), 2531, "3: 1J1-R1");
  clickButton(dialog.get(), 2533);
  EXPECT_EQ(Rows(dialog.get(), 2534), (QStringList{"Effort|2: 1J1-C1", "Flow|2: 1J1-C1",
                                                   "Flow|2: 1J1-C1", "Energy|3: 1J1-R1"}));
  // Rows 0 and 2 are the Effort row and the first of the two Flow rows, leaving one Flow and the
  // Energy row.
  selectRows(dialog.get(), 2534, {0, 2});
  clickButton(dialog.get(), 2535);
  EXPECT_EQ(Rows(dialog.get(), 2534), (QStringList{"Flow|2: 1J1-C1", "Energy|3: 1J1-R1"}));
  dialog->show();
  dialog->grab().save("/tmp/kirn_output_setting_dialog.png");
  // The model already holds the edited list before any closing button is clicked.
  ASSERT_EQ(d.model->outCount, 2);
  EXPECT_EQ(d.model->outName[0].view(), "Flow");
  EXPECT_EQ(d.model->outName[1].view(), "Energy");
  // The bond is stored as its number in text, taken from the entry's data.
  EXPECT_EQ(d.model->outBond[1].view(), "3");
  // Button 2 closes without undoing the edits and without starting a run.
  clickButton(dialog.get(), 2);
  EXPECT_EQ(d.model->outCount, 2);
  EXPECT_TRUE(runOwners.empty());
}

// "計算開始" hands the model to the run, which makes the checks before anything is written;
// the dialog stays open when the run refused and closes when it ran.
TEST_F(OutputSettingTest, StartHandsTheModelToTheRun) {
  auto dialog = open();
  dialog->show();
  runStarts = false;  // the run refused (a check failed): the dialog stays
  // Button 1 starts the run with the dialog as its owner widget.
  clickButton(dialog.get(), 1);
  ASSERT_EQ(runOwners.size(), 1u);
  EXPECT_EQ(runOwners[0], dialog.get());
  EXPECT_TRUE(dialog->isVisible());
  runStarts = true;
  clickButton(dialog.get(), 1);
  EXPECT_EQ(runOwners.size(), 2u);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(questions.asked.empty());
}

// ---- numerical conditions

TEST(TimeStepDialogTest, TheAutomaticStepActsAtOnceAndOkStoresTheTexts) {
  BondGraphModel model;
  ScriptedQuestions questions;
  {
    TimeStepDialog dialog(model, CompilerType::C, questions);
    EXPECT_EQ(dialog.windowTitle(), "Numerical conditions");
    // The default fixed step is shown and can be edited while the automatic step is off.
    EXPECT_EQ(controlById<QLineEdit>(&dialog, 2522)->text(), "1.00000E-05");
    EXPECT_TRUE(controlById<QLineEdit>(&dialog, 2522)->isEnabled());
    // Box 2020 writes autoTimeStep into the model immediately and disables the step field.
    clickButton(&dialog, 2020);
    EXPECT_TRUE(model.autoTimeStep);
    EXPECT_FALSE(controlById<QLineEdit>(&dialog, 2522)->isEnabled());
    setControlText(&dialog, 2521, "2.0");
    // Button 2 discards the typed end time, while the checkbox change made earlier stays.
    clickButton(&dialog, 2);
  }
  EXPECT_TRUE(model.autoTimeStep);
  EXPECT_EQ(model.endTime.view(), kDefaultEndTime);
  {
    TimeStepDialog dialog(model, CompilerType::C, questions);
    // Reopening shows the automatic step from the model, with the step field still disabled.
    EXPECT_TRUE(controlById<QCheckBox>(&dialog, 2020)->isChecked());
    EXPECT_FALSE(controlById<QLineEdit>(&dialog, 2522)->isEnabled());
    clickButton(&dialog, 2020);
    clickButton(&dialog, 2);
  }
  // Unchecking also acted at once, so Cancel did not restore it.
  EXPECT_FALSE(model.autoTimeStep);
  {
    TimeStepDialog dialog(model, CompilerType::C, questions);
    // OK stores these four texts exactly as typed, without reformatting.
    setControlText(&dialog, 2520, "0.5");
    setControlText(&dialog, 2521, "5.00000E-03");
    setControlText(&dialog, 2522, "1.00000E-06");
    setControlText(&dialog, 2523, "500");
    clickButton(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(model.startTime.view(), "0.5");
  EXPECT_EQ(model.endTime.view(), "5.00000E-03");
  EXPECT_EQ(model.timeStep.view(), "1.00000E-06");
  EXPECT_EQ(model.outputPoints.view(), "500");
  EXPECT_TRUE(questions.asked.empty());
}

// The stiff box (2021) is the third choice: open only with the automatic step, acting at once,
// and cleared with the automatic step; a choice left from before the automatic step was reset
// elsewhere (opening a model) does not come back unseen.
TEST(TimeStepDialogTest, TheStiffIntegratorIsChosenBesideTheAutomaticStep) {
  BondGraphModel model;
  ScriptedQuestions questions;
  {
    TimeStepDialog dialog(model, CompilerType::C, questions);
    // The stiff box starts disabled because the automatic step is off.
    auto* stiff = controlById<QCheckBox>(&dialog, 2021);
    EXPECT_FALSE(stiff->isEnabled());
    clickButton(&dialog, 2020);
    ASSERT_TRUE(stiff->isEnabled());
    clickButton(&dialog, 2021);
    // Checking the stiff box sets stiffSolver in the model at once, alongside the automatic step.
    EXPECT_TRUE(model.autoTimeStep && model.stiffSolver);
    clickButton(&dialog, 2);
  }
  EXPECT_TRUE(model.stiffSolver);
  {
    TimeStepDialog dialog(model, CompilerType::C, questions);
    EXPECT_TRUE(controlById<QCheckBox>(&dialog, 2021)->isChecked());
    clickButton(&dialog, 2020);  // automatic step off: fixed step, the stiff box cleared
    EXPECT_FALSE(controlById<QCheckBox>(&dialog, 2021)->isChecked());
    EXPECT_FALSE(controlById<QCheckBox>(&dialog, 2021)->isEnabled());
    EXPECT_FALSE(model.autoTimeStep || model.stiffSolver);
    clickButton(&dialog, 2020);
    EXPECT_TRUE(model.autoTimeStep);
    // Turning the automatic step back on does not restore the stiff choice.
    EXPECT_FALSE(model.stiffSolver);
    clickButton(&dialog, 1);
  }
  model.stiffSolver = true;
  model.autoTimeStep = false;  // as opening a model file does
  {
    TimeStepDialog dialog(model, CompilerType::C, questions);
    // The model says stiff, but without the automatic step the box is shown unchecked.
    EXPECT_FALSE(controlById<QCheckBox>(&dialog, 2021)->isChecked());
    clickButton(&dialog, 2020);
    EXPECT_TRUE(model.autoTimeStep);
    // Turning the automatic step on here clears the leftover stiffSolver instead of reviving it.
    EXPECT_FALSE(model.stiffSolver);
  }
}

TEST(TimeStepDialogTest, TextsTheTranslatorWouldMisreadAreRefused) {
  BondGraphModel model;
  ScriptedQuestions questions;
  // Each case puts one text into one field for one output language. All other fields keep their
  // valid defaults, so the refusal comes from that single text.
  const struct {
    CompilerType language;
    int id;
    const char* text;
  } cases[] = {{CompilerType::C, 2520, "0 .0"},
               {CompilerType::C, 2521, ""},
               {CompilerType::C, 2522, "1.000000000000E-05"},
               {CompilerType::C, 2523, "1234567890"},
               {CompilerType::Fortran, 2521, "1.00000000E+01"},
               {CompilerType::Fortran, 2522, "1.0000000E-03"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared so that each case must add exactly one question.
    questions.asked.clear();
    TimeStepDialog dialog(model, c.language, questions);
    dialog.show();
    setControlText(&dialog, c.id, c.text);
    clickButton(&dialog, 1);
    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    // A refusal leaves all four texts at their defaults, so nothing is stored partially.
    EXPECT_EQ(model.startTime.view(), kDefaultStartTime);
    EXPECT_EQ(model.endTime.view(), kDefaultEndTime);
    EXPECT_EQ(model.timeStep.view(), kDefaultTimeStep);
    EXPECT_EQ(model.outputPoints.view(), kDefaultOutputPoints);
  }
}

// ---- output file name

TEST(OutVariableDialogTest, OkGivesTheNameOtherClosingGivesNothing) {
  ScriptedQuestions questions;
  OutVariableDialog dialog(questions);
  EXPECT_EQ(dialog.windowTitle(), "出力ファイル名の入力");
  // The name field opens empty.
  EXPECT_TRUE(controlById<QLineEdit>(&dialog, 2570)->text().isEmpty());
  dialog.show();
  // A name with a slash and a long name are each refused with one message, and the dialog stays
  // open.
  for (const QString& refused :
       {QStringLiteral("a/b"), QStringLiteral("抵抗回路の実験結果その一")}) {
    setControlText(&dialog, 2570, refused);
    clickButton(&dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
  }
  EXPECT_EQ(questions.asked.size(), 2u);
  setControlText(&dialog, 2570, "回路1");
  clickButton(&dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // fileName returns the accepted text unchanged.
  EXPECT_EQ(dialog.fileName(), "回路1");

  std::string name = "kept";
  // The action runs on the modal dialog once it shows. Escape closes it without acceptance, so the
  // helper returns false and leaves the caller's name untouched.
  whenModal<OutVariableDialog>([](OutVariableDialog* d) {
    setControlText(d, 2570, "other");
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_FALSE(askForOutputFileName(questions, nullptr, &name));
  EXPECT_EQ(name, "kept");
}

// A name whose results file is there already is given only after the user agreed.
TEST(OutVariableDialogTest, AsksBeforeOverwritingResults) {
  QTemporaryDir folder;
  // An empty rc.csv already exists in the results folder.
  QFile old(folder.filePath("rc.csv"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  ScriptedQuestions questions;
  // Answers are used in order: No for this dialog's rc, Yes for the later dialog's rc.
  questions.answers = {Answer::No, Answer::Yes};
  // The third argument is the results folder with a trailing slash, where the .csv name is looked
  // up.
  OutVariableDialog dialog(questions, nullptr, folder.path().toStdString() + "/");
  dialog.show();
  setControlText(&dialog, 2570, "rc");
  clickButton(&dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0].text, "rc.csv はすでにあります.\n上書きしますか？");
  EXPECT_EQ(questions.asked[0].buttons, QuestionButtons::YesNo);
  // rc2.csv does not exist, so OK accepts without a question.
  setControlText(&dialog, 2570, "rc2");  // a new name: no question
  clickButton(&dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(questions.asked.size(), 1u);
  // A fresh dialog uses the queued Yes and accepts the existing name.
  OutVariableDialog again(questions, nullptr, folder.path().toStdString() + "/");
  again.show();
  setControlText(&again, 2570, "rc");
  clickButton(&again, 1);
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_EQ(again.fileName(), "rc");
}

// ---- experimental data

class ExperimentDialogTest : public ::testing::Test {
 protected:
  // Places SE, C and SF and keeps the indices of the SE and SF elements. The C element is not
  // offered for experimental data.
  ExperimentDialogTest() {
    se = d.place(ElementKind::SE, 100, 100);
    d.place(ElementKind::C, 300, 100);
    sf = d.place(ElementKind::SF, 500, 100);
  }
  std::unique_ptr<InputExpResultDialog> open(CompilerType compilerType) {
    return std::make_unique<InputExpResultDialog>(*d.model, compilerType, folder.path(), questions);
  }
  // Chooses the element, types the file name, then clicks Add (2800).
  void add(QObject* dialog, const QString& element, const QString& file) {
    chooseEntry(dialog, 3030, element);
    setControlText(dialog, 3010, file);
    clickButton(dialog, 2800);
  }
  QTemporaryDir folder;
  Drawing d;
  ScriptedQuestions questions;
  int se = -1, sf = -1;
};

TEST_F(ExperimentDialogTest, AddGeneratesOneBlockPerElementAndDeleteTakesItAway) {
  auto dialog = open(CompilerType::C);
  EXPECT_EQ(dialog->windowTitle(), "実験値入力");
  auto* elements = controlById<QComboBox>(dialog.get(), 3030);
  ASSERT_EQ(elements->count(), 2);
  EXPECT_EQ(elements->itemText(0), "SE1");
  EXPECT_EQ(elements->itemText(1), "SF1");
  // No entry is current at first, so Add at this point adds nothing.
  EXPECT_EQ(elements->currentIndex(), -1);
  clickButton(dialog.get(), 2800);  // no element chosen
  EXPECT_TRUE(Rows(dialog.get(), 3020).isEmpty());

  add(dialog.get(), "SE1", "a.dat");
  add(dialog.get(), "SE1", "b.dat");
  add(dialog.get(), "SF1", "c.dat");
  // Rows are listed newest first, and SE1 keeps both of its rows.
  EXPECT_EQ(Rows(dialog.get(), 3020), (QStringList{"SF1|c.dat", "SE1|b.dat", "SE1|a.dat"}));
  const Element& e = d.model->elements[se];
  EXPECT_TRUE(e.expUsed);
  // SE1's generated code opens only its newest file, b.dat.
  const std::string code = e.expCode.str();
  EXPECT_NE(code.find("fopen(\"b.dat\""), std::string::npos);
  EXPECT_EQ(code.find("a.dat"), std::string::npos);
  // The code ends by assigning the value read to E.
  EXPECT_NE(code.rfind("E=temp;"), std::string::npos);

  // Rows 0 and 1 are SF1's c.dat and SE1's b.dat. Deleting them clears the data of both elements,
  // even though SE1's older row is still listed.
  selectRows(dialog.get(), 3020, {0, 1});
  clickButton(dialog.get(), 2700);
  EXPECT_EQ(Rows(dialog.get(), 3020), QStringList{"SE1|a.dat"});
  EXPECT_FALSE(d.model->elements[se].expUsed);
  EXPECT_FALSE(d.model->elements[sf].expUsed);
  EXPECT_TRUE(questions.asked.empty());
}

TEST_F(ExperimentDialogTest, FortranBlockAndTheRowsShownAgainOnOpening) {
  {
    auto dialog = open(CompilerType::Fortran);
    add(dialog.get(), "SF1", "flow.dat");
  }
  // The Fortran block is written with fixed-form indentation in upper case.
  EXPECT_NE(d.model->elements[sf].expCode.view().find("      F=TEMP"), std::string::npos);
  auto dialog = open(CompilerType::Fortran);
  // Reopening rebuilds the list of rows from what the model holds.
  EXPECT_EQ(Rows(dialog.get(), 3020), QStringList{"SF1|flow.dat"});
}

// A name the generated code cannot hold is refused with the core's message: no row, no data.
TEST_F(ExperimentDialogTest, ANameTheCodeCannotHoldIsRefused) {
  auto dialog = open(CompilerType::C);
  // An empty name and a name containing a double quote are each refused with one message.
  for (const char* name : {"", "a\"b.dat"}) {
    add(dialog.get(), "SE1", name);
  }
  EXPECT_EQ(questions.asked.size(), 2u);
  EXPECT_TRUE(Rows(dialog.get(), 3020).isEmpty());
  EXPECT_FALSE(d.model->elements[se].expUsed);
}

// The file chosen in the working folder is named relative to it, where the program runs.
TEST_F(ExperimentDialogTest, BrowseFillsTheFileNameRelativeToTheWorkingFolder) {
  auto dialog = open(CompilerType::C);
  // Queued picker answers: first a file under the working folder, then an empty path standing for
  // a cancelled pick.
  questions.paths = {folder.path() + "/data/run1.dat", QString()};
  QTest::mouseClick(dialog->findChild<QPushButton*>("browse"), Qt::LeftButton);
  EXPECT_EQ(controlById<QLineEdit>(dialog.get(), 3010)->text(), "data/run1.dat");
  ASSERT_EQ(questions.fileAsked.size(), 1u);
  // The picker opens in the working folder passed to the dialog.
  EXPECT_EQ(questions.fileAsked[0].request.initialFolder, folder.path());
  // A cancelled pick leaves the field as it was.
  QTest::mouseClick(dialog->findChild<QPushButton*>("browse"), Qt::LeftButton);  // cancelled
  EXPECT_EQ(controlById<QLineEdit>(dialog.get(), 3010)->text(), "data/run1.dat");
}

}  // namespace
