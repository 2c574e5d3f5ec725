// The workbench in English and back in Japanese: the open window, its docks and windows switch
// at once, the dialogs open in the language chosen, and the messages of the model core and of
// the run follow; English shows no Japanese, and Japanese again shows exactly what it showed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <functional>

#include "causality_panel.h"
#include "element_parameter_dialog.h"
#include "help_window.h"
#include "initial_value_dialog.h"
#include "input_exp_result_dialog.h"
#include "interface_texts.h"
#include "language_choice.h"
#include "model_texts.h"
#include "out_variable_dialog.h"
#include "output_setting_dialog.h"
#include "progress_line.h"
#include "run_kir_dialog.h"
#include "run_log_window.h"
#include "run_progress.h"
#include "run_texts.h"
#include "select_compiler_dialog.h"
#include "stroke_select_dialog.h"
#include "test_models.h"
#include "time_step_dialog.h"
#include "window_harness.h"

namespace {

class NoPrograms : public ProcessRunner {
 public:
  ProcessResult run(const ProcessCommand&) override { return {}; }
  bool startDetached(const ProcessCommand&) override { return false; }
  void cancel() override {}
};

/// Keeps the user's settings out of the tests and leaves the program in Japanese.
class Languages : public ::testing::Test {
 protected:
  Languages() {
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    qunsetenv("KIRN_LANG");
    QSettings(QStringLiteral("KIRN"), QStringLiteral("KIRN")).clear();
  }
  ~Languages() override {
    switchTo(Language::Japanese);
    qunsetenv("KIRN_LANG");
  }
  static void switchTo(Language language) {
    ASSERT_TRUE(setLanguage(language));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }

  QTemporaryDir config_;
};

/// Opens every dialog of the workbench on `model` (the RC circuit) and hands each to `look`.
void forEachDialog(BondGraphModel& model, const QString& folder,
                   const std::function<void(QWidget*)>& look) {
  ScriptedQuestions questions;
  int stateBond = 0;
  while (!model.carriesState(stateBond)) ++stateBond;
  const Bond& b = model.bonds[0];
  CompilerType type = CompilerType::C;
  KirRunState kir;
  MemoryFileAccess files;
  ElementParameterDialog element(model, 0, CompilerType::C, questions);
  InitialValueDialog initial(model, stateBond, CompilerType::C, questions);
  StrokeSelectDialog stroke(model, b.tail, b.head, b.strokeAtHead);
  SelectCompilerDialog compiler(files, "kirn.ini", &type, questions);
  OutputSettingDialog outputs(
      model, [](QWidget*) { return false; }, questions);
  TimeStepDialog conditions(model, CompilerType::C, questions);
  InputExpResultDialog experiment(model, CompilerType::C, folder, questions);
  OutVariableDialog name(questions);
  RunKirDialog kirDialog(kir, questions, folder, [](const KirRunState&) {});
  for (QWidget* d :
       std::initializer_list<QWidget*>{&element, &initial, &stroke, &compiler, &outputs,
                                       &conditions, &experiment, &name, &kirDialog}) {
    look(d);
  }
}

/// Every text the workbench shows: the main window with its docks and windows, each dialog,
/// and the progress dialog of a run (compiling, then simulating with the time left).
QStringList workbenchTexts(MainWindow& window, BondGraphModel& model, const QString& folder) {
  QStringList texts = interfaceTexts(&window);
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (w->isWindow() && qobject_cast<const QMenu*>(w) == nullptr) texts << interfaceTexts(w);
  }
  forEachDialog(model, folder, [&texts](QWidget* d) { texts << interfaceTexts(d); });
  ScriptedQuestions questions;
  NoPrograms runner;
  RunProgress progress(&window, questions, runner, {});
  progress.stepStarted(RunStep::Compile);
  texts << interfaceTexts(progress.dialog());
  progress.stepStarted(RunStep::Simulate);
  ProgressEstimate estimate(0);
  estimate.update({0.5, 0, 1}, 20);  // half the span in 20 s: 20 s left
  progress.simulationProgress(estimate);
  texts << interfaceTexts(progress.dialog());
  return texts;
}

/// The labels and buttons of the dialogs whose text needs more room than their place gives.
QStringList cutTexts(BondGraphModel& model, const QString& folder) {
  QStringList out;
  forEachDialog(model, folder, [&out](QWidget* d) {
    for (const QWidget* w : d->findChildren<QWidget*>()) {
      const auto* label = qobject_cast<const QLabel*>(w);
      const bool fixedText =
          (label && !label->wordWrap()) || qobject_cast<const QAbstractButton*>(w);
      if (fixedText && w->sizeHint().width() > w->width())
        out << QStringLiteral("%1 %2 at %3,%4")
                   .arg(QString::fromLatin1(d->metaObject()->className()), w->objectName())
                   .arg(w->x())
                   .arg(w->y());
    }
  });
  return out;
}

QStringList japaneseIn(const QStringList& texts) {
  QStringList out;
  for (const QString& t : texts) {
    if (hasJapanese(t)) out << t;
  }
  return out;
}

TEST_F(Languages, EveryWindowSwitchesToEnglishAndBack) {
  WindowHarness h;
  Drawing d;
  drawRcCircuit(d);
  h.place(ElementKind::C, {120, 120});        // the undo item names its step
  h.window().runCommand(kMenuAutoCausality);  // the causality dock
  h.window().resultsDock();                   // the results dock with its tuning panel
  (new RunLogWindow(&h.window()))->show();
  auto* help = new HelpWindow(QStringLiteral("ja"), &h.window());
  help->show();
  const QString folder = h.path(QString());

  const QStringList japanese = workbenchTexts(h.window(), *d.model, folder);
  ASSERT_FALSE(japaneseIn(japanese).isEmpty());

  switchTo(Language::English);
  const QStringList english = workbenchTexts(h.window(), *d.model, folder);
  EXPECT_EQ(japaneseIn(english).join('\n').toStdString(), "");
  // Spot checks that English is what shows, not merely something without Japanese.
  for (const char* expected :
       {" menu: &File", " title: Causality", " title: Run Log", " title: KIRN Help",
        " label: Compiling...", " label: Start time", " button: Cancel", " title: Results",
        " button: Keep", " button: Apply", "s left", " text: Undo: "}) {
    EXPECT_FALSE(english.filter(QString::fromUtf8(expected)).isEmpty()) << expected;
  }

  switchTo(Language::Japanese);
  EXPECT_EQ(workbenchTexts(h.window(), *d.model, folder).join('\n').toStdString(),
            japanese.join('\n').toStdString());
}

// The English texts find room in the dialogs wherever the Japanese ones do.
TEST_F(Languages, EnglishTextsFitTheDialogs) {
  Drawing d;
  drawRcCircuit(d);
  QTemporaryDir folder;
  const QStringList japanese = cutTexts(*d.model, folder.path());
  switchTo(Language::English);
  QStringList cut;
  for (const QString& w : cutTexts(*d.model, folder.path())) {
    if (!japanese.contains(w)) cut << w;
  }
  EXPECT_EQ(cut.join('\n').toStdString(), "");
}

// The type of a used variable is a word the model keeps: chosen in English, the model still
// holds the Japanese word the model description writer turns into "int".
TEST_F(Languages, UsedVariableTypeIsStoredTheSameInEnglish) {
  switchTo(Language::English);
  Drawing d;
  drawRcCircuit(d);
  ScriptedQuestions questions;
  int c = 0;
  while (d.model->elements[c].kind != ElementKind::C) ++c;
  ElementParameterDialog dialog(*d.model, c, CompilerType::C, questions);
  auto* type = dialog.findChild<QComboBox*>(QStringLiteral("2540"));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->itemText(0), QStringLiteral("Integer"));
  type->setCurrentIndex(0);
  dialog.findChild<QLineEdit*>(QStringLiteral("2541"))->setText(QStringLiteral("N"));
  dialog.findChild<QPushButton*>(QStringLiteral("2548"))->click();
  ASSERT_EQ(d.model->elements[c].useVarCount, 1);
  EXPECT_EQ(d.model->elements[c].useVars[0].type.view(), kIntegerTypeText);
}

// The messages of the Qt-free core follow the language too; the command-line tool, which has
// no lookup, keeps them as written.
TEST_F(Languages, CoreMessagesFollowTheLanguage) {
  switchTo(Language::English);
  EXPECT_EQ(runText(kStepTranslate), "Translating...");
  EXPECT_EQ(fillText(modelText(kTooManyBonds), {"99"}),
            "The number of bonds has reached its limit (99).");
  switchTo(Language::Japanese);
  EXPECT_EQ(runText(kStepTranslate), "翻訳中...");
}

// The menu switches the open window and is remembered; KIRN_LANG wins over what is stored.
TEST_F(Languages, MenuSwitchesAndStoresTheChoice) {
  EXPECT_EQ(chosenLanguage(), Language::Japanese);
  WindowHarness h;
  QMenu* menu = nullptr;
  for (QAction* a : h.window().menuBar()->actions()) {
    if (a->menu() && a->menu()->title() == QString::fromUtf8(kLanguageMenuTitle)) menu = a->menu();
  }
  ASSERT_NE(menu, nullptr);
  QAction* english = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text() == QStringLiteral("English")) english = a;
  }
  ASSERT_NE(english, nullptr);
  english->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  EXPECT_EQ(currentLanguage(), Language::English);
  EXPECT_EQ(h.window().menuBar()->actions().first()->text(), QStringLiteral("&File"));
  EXPECT_EQ(h.window().action(kMenuRunModel)->text(), QStringLiteral("Run Bond Graph"));
  EXPECT_EQ(menu->title(), QString::fromUtf8(kLanguageMenuTitle));
  EXPECT_EQ(chosenLanguage(), Language::English);

  qputenv("KIRN_LANG", "ja");
  EXPECT_EQ(chosenLanguage(), Language::Japanese);
  qputenv("KIRN_LANG", "en");
  storeLanguage(Language::Japanese);
  EXPECT_EQ(chosenLanguage(), Language::English);
  qputenv("KIRN_LANG", "klingon");  // not a language: the stored choice holds
  EXPECT_EQ(chosenLanguage(), Language::Japanese);
}

}  // namespace
