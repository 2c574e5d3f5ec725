// The dialogs opened from the real main window: the right button on a selected element or bond,
// a key on a selected bond, the menu and the toolbar, answered through their widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <fstream>

#include "element_parameter_dialog.h"
#include "initial_value_dialog.h"
#include "input_exp_result_dialog.h"
#include "kirt_dialogs.h"
#include "output_setting_dialog.h"
#include "profile_file.h"
#include "select_compiler_dialog.h"
#include "stroke_select_dialog.h"
#include "time_step_dialog.h"
#include "ui_test_support.h"
#include "window_harness.h"

namespace {

/// Starts no program: a run writes temp.KIR and then finds nothing translated.
class NoPrograms : public ProcessRunner {
 public:
  ProcessResult run(const ProcessCommand& command) override {
    commands.push_back(command.text());
    return {};
  }
  bool startDetached(const ProcessCommand& command) override {
    commands.push_back(command.text());
    return false;
  }
  void cancel() override {}
  std::vector<std::string> commands;
};

/// The main window with the program's own dialogs and run side.
class DialogsInWindow : public ::testing::Test {
 protected:
  DialogsInWindow()
      : h([this](UserQuestions& questions) {
          run = std::make_unique<WindowRun>(questions);
          run->setRunner(std::make_unique<NoPrograms>());
          return std::make_unique<KirtDialogs>(questions, files, *run);
        }) {}

  void setText(QObject* dialog, int id, const QString& text) {
    if (auto* edit = dialog->findChild<QPlainTextEdit*>(QString::number(id))) {
      edit->setPlainText(text);
    } else {
      controlById<QLineEdit>(dialog, id)->setText(text);
    }
  }
  void choose(QObject* dialog, int id, const QString& text) {
    auto* box = controlById<QComboBox>(dialog, id);
    box->setCurrentIndex(box->findText(text));
  }
  /// Select element i and press the right button; `fill` answers the parameter dialog.
  void editElement(int i, std::function<void(ElementParameterDialog*)> fill) {
    h.tool(kToolSelect);
    h.click(h.centre(i));
    whenModal<ElementParameterDialog>(std::move(fill));
    h.rightClick();
  }

  DiskFileAccess files;
  std::unique_ptr<WindowRun> run;
  WindowHarness h;
};

// Drawn with the mouse and completed entirely through the dialogs, the RC circuit is written as
// the hand-written example when "計算開始" starts its run.
TEST_F(DialogsInWindow, AnRcModelCompletedThroughTheDialogsWritesTheExampleModelDescription) {
  const Circuit& c = kRcCircuit;
  BondGraphModel& m = h.model();
  for (const CircuitPart& p : c.parts) ASSERT_GE(h.place(p.kind, QPoint(p.x, p.y)), 0);
  int asked = 0;
  for (const CircuitBond& b : c.bonds) {
    const ElementKind tail = m.elements[b.from].kind, head = m.elements[b.to].kind;
    if (defaultStroke(head, tail) == StrokeRule::Ask) {
      whenModal<StrokeSelectDialog>([&asked, b](StrokeSelectDialog* d) {
        ++asked;
        clickButton(d, b.strokeAtHead ? 2010 : 2000);
        clickButton(d, 1);
      });
    }
    h.bond(b.from, b.to);
  }
  ASSERT_EQ(m.bondCount, 3);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(m.bonds[1].strokeAtHead);

  for (std::size_t i = 0; i < c.parts.size(); ++i) {
    const CircuitPart& p = c.parts[i];
    if (isJunction(p.kind)) continue;
    editElement(static_cast<int>(i), [this, &p](ElementParameterDialog* d) {
      setText(d, 2300, QString::fromUtf8(p.equation).replace("\r\n", "\n"));
      setText(d, 2310, p.name);
      setText(d, 2320, p.value);
      setText(d, 2330, p.unit);
      setText(d, 2340, p.comment);
      clickButton(d, 1);
    });
    EXPECT_FALSE(m.elements[i].equation.empty()) << i;
  }
  for (int bond : c.initialValues) {
    h.click(h.bondMiddle(bond - 1));
    whenModal<InitialValueDialog>([](InitialValueDialog* d) {
      controlById<QCheckBox>(d, 2580)->setChecked(true);
      clickButton(d, 1);
    });
    h.key(Qt::Key_Space);
    EXPECT_TRUE(m.bonds[bond - 1].hasInit);
  }
  whenModal<TimeStepDialog>([this, &c](TimeStepDialog* d) {
    setText(d, 2521, c.endTime);
    setText(d, 2522, c.timeStep);
    setText(d, 2523, c.points);
    clickButton(d, 1);
  });
  h.tool(kToolTimeStep);
  EXPECT_EQ(m.endTime.view(), c.endTime);

  whenModal<OutputSettingDialog>([this, &c](OutputSettingDialog* d) {
    for (const auto& [kind, bond] : c.outputs) {
      choose(d, 2530, kind);
      auto* bonds = controlById<QComboBox>(d, 2531);
      bonds->setCurrentIndex(bonds->findData(QString(bond)));
      clickButton(d, 2533);
    }
    clickButton(d, 1);
  });
  h.tool(kToolRun);
  ASSERT_EQ(m.outCount, 3);
  EXPECT_EQ(m.outName[2].view(), "Energy");
  EXPECT_EQ(readFileBytes(h.path("temp.KIR").toStdString()),
            readFileBytes(KIRN_EXAMPLES_DIR "/rc.KIR"));
  EXPECT_FALSE(h.window().document().saved());
}

// A Japanese comment reaches the model file as its CP932 bytes and comes back unchanged.
TEST_F(DialogsInWindow, AJapaneseCommentIsSavedAsCp932AndShownAgainAfterLoading) {
  const int c = h.place(ElementKind::C, QPoint(300, 200));
  const int j = h.place(ElementKind::ZeroJunction, QPoint(500, 200));
  h.bond(j, c);
  editElement(c, [this](ElementParameterDialog* d) {
    setText(d, 2310, "Cap");
    setText(d, 2320, "1.0E-06");
    auto* comment = controlById<QPlainTextEdit>(d, 2340);
    comment->clear();  // the new element's template comment
    comment->setFocus();
    for (const QChar ch : QStringLiteral("静電容量")) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(comment, &key);
    }
    clickButton(d, 1);
  });
  EXPECT_EQ(h.model().elements[c].parComment.view(), "\x90\xc3\x93\x64\x97\x65\x97\xca");
  const QString file = h.path("jp.KIE");
  h.questions.paths = {file};
  h.tool(kMenuSaveAs);
  const std::string bytes = readFileBytes(file.toStdString());
  EXPECT_NE(bytes.find("\x90\xc3\x93\x64\x97\x65\x97\xca"), std::string::npos);

  h.questions.answers = {Answer::Ok};
  h.tool(kMenuNew);
  ASSERT_EQ(h.model().elementCount, 0);
  h.questions.paths = {file};
  h.tool(kMenuOpen);
  ASSERT_EQ(h.model().elementCount, 2);
  QString shown;
  editElement(c, [&shown](ElementParameterDialog* d) {
    shown = controlById<QPlainTextEdit>(d, 2340)->toPlainText();
    clickButton(d, 2);
  });
  EXPECT_EQ(shown, "静電容量");
}

// The right button on a selected bond opens its menu, whose first entry is the causality dialog;
// its choice becomes the bond's stroke, Cancel leaves it.
TEST_F(DialogsInWindow, TheRightButtonOnABondChoosesItsStroke) {
  const int c = h.place(ElementKind::C, QPoint(300, 200));
  const int j = h.place(ElementKind::OneJunction, QPoint(500, 200));
  h.bond(j, c);
  ASSERT_FALSE(h.model().bonds[0].strokeAtHead);
  h.tool(kToolSelect);
  for (const int button : {2, 1}) {
    h.click(h.bondMiddle(0));
    whenModal<StrokeSelectDialog>([button](StrokeSelectDialog* d) {
      clickButton(d, 2010);
      clickButton(d, button);
    });
    h.questions.menuChoices = {0};
    h.rightClick();
    EXPECT_EQ(h.model().bonds[0].strokeAtHead, button == 1);
  }
}

// Settings initialisation (at New) fills the placeholder folders; the compiler selection from
// the menu writes its section beside them and sets the compiler type the dialogs use.
TEST_F(DialogsInWindow, CompilerSelectionFromTheMenuWritesKirnIniInTheWorkingFolder) {
  const std::string ini = h.path("kirn.ini").toStdString();
  std::ofstream(ini) << "[Directory]\nData=None\n";
  h.questions.answers = {Answer::Ok};
  h.tool(kMenuNew);
  whenModal<SelectCompilerDialog>([](SelectCompilerDialog* d) {
    clickButton(d, 2610);
    clickButton(d, 1);
  });
  h.tool(kMenuSelectCompiler);
  EXPECT_EQ(h.window().state().compilerType, CompilerType::Fortran);
  const ProfileFile file = ProfileFile::parse(readFileBytes(ini));
  EXPECT_EQ(file.getString("Directory", "Data"), h.path("Csv").toStdString() + "/");
  EXPECT_EQ(file.getString("Compiler", "Type"), "1");
  EXPECT_EQ(file.getString("Compiler", "F_Command"), "gfortran -O2 -o temp");

  // Fortran now: fkirn's 13 columns refuse an end time ckirn3 would read.
  whenModal<TimeStepDialog>([this](TimeStepDialog* d) {
    setText(d, 2521, "1.00000000E+01");
    clickButton(d, 1);
    clickButton(d, 2);
  });
  h.tool(kToolTimeStep);
  EXPECT_EQ(h.model().endTime.view(), kDefaultEndTime);
  ASSERT_FALSE(h.questions.asked.empty());
  EXPECT_EQ(h.questions.asked.back().caption, "入力エラー");
}

TEST_F(DialogsInWindow, ExperimentalDataFromTheMenu) {
  const int se = h.place(ElementKind::SE, QPoint(300, 200));
  whenModal<InputExpResultDialog>([this](InputExpResultDialog* d) {
    choose(d, 3030, "SE1");
    setText(d, 3010, "input.dat");
    clickButton(d, 2800);
    clickButton(d, 1);
  });
  h.tool(kMenuExperiment);
  EXPECT_TRUE(h.model().elements[se].expUsed);
  EXPECT_EQ(h.model().elements[se].expFile.view(), "input.dat");
}

}  // namespace
