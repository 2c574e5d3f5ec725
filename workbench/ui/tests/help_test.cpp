// The help pages against the program. The pages mark what they name: <span class="menu">,
// "tool", "dialog", "control", "popup", "message", "ini", "file" and <kbd>; a paragraph whose
// statement is about behaviour carries data-check="id" and is checked here by driving the real
// window. Both languages have the same pages, marks and checks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QSlider>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "canvas_view.h"
#include "causality_panel.h"
#include "element_parameter_dialog.h"
#include "element_template.h"
#include "help_window.h"
#include "kirt_dialogs.h"
#include "language_choice.h"
#include "model_document.h"
#include "progress_line.h"
#include "results_dock.h"
#include "tuning_panel.h"
#include "initial_value_dialog.h"
#include "input_exp_result_dialog.h"
#include "model_checks.h"
#include "model_description_writer.h"
#include "out_variable_dialog.h"
#include "output_setting_dialog.h"
#include "run_kir_dialog.h"
#include "run_log_window.h"
#include "run_progress.h"
#include "select_compiler_dialog.h"
#include "settings.h"
#include "stroke_select_dialog.h"
#include "time_step_dialog.h"
#include "window_harness.h"
#include "window_run.h"

// The help pages live in the window's static library; their resources are registered by hand.
static void initHelpResource() { Q_INIT_RESOURCE(help); }

namespace {

using K = ElementKind;
namespace fs = std::filesystem;

// Reads one page of the help resource, ":/help/<language>/<page>", for example
// ":/help/en/index.html". A missing page adds a non-fatal failure and yields an empty string, so
// the caller goes on and simply finds no marks, links or checks on that page.
QString readPage(const QString& language, const QString& page) {
  // Registering here, before each read, lets any test read pages first without relying on another
  // test to have registered the resource.
  initHelpResource();
  QFile file(":/help/" + language + "/" + page);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no page " << language.toStdString() << "/" << page.toStdString();
    return {};
  }
  // The pages hold Japanese text, so the bytes are decoded as UTF-8 rather than Latin-1.
  return QString::fromUtf8(file.readAll());
}

// Lists the page file names of one language folder, sorted by name, so the Japanese and English
// lists compare equal only when both folders hold the same names; a language with no folder, such
// as "de", gives an empty list.
QStringList pages(const QString& language) {
  initHelpResource();
  // QDir::Files leaves out subfolders and the "." and ".." entries, so only pages at the top of
  // the folder are listed.
  QStringList list = QDir(":/help/" + language).entryList(QDir::Files, QDir::Name);
  return list;
}

/// Text of an HTML fragment: tags dropped, entities decoded.
QString plain(QString html) {
  // Each tag goes with its attributes while the text between tags stays, so "<b>Save</b> file"
  // becomes "Save file".
  html.remove(QRegularExpression("<[^>]*>"));
  // The &amp; entity is decoded last: "&amp;lt;" thus becomes the literal "&lt;" instead of being
  // turned into "<" by a second pass.
  html.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
  return html;
}

/// The texts of every match of `pattern`'s first group, as plain text.
QStringList captures(const QString& html, const QString& pattern) {
  QStringList out;
  // DotMatchesEverythingOption lets "." cross line breaks, so a mark or a <pre> block written over
  // several lines is still captured whole; the callers' non-greedy groups then stop at the first
  // closing tag.
  auto it =
      QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).globalMatch(html);
  while (it.hasNext()) out << plain(it.next().captured(1));
  return out;
}

// The class attribute must be exactly the one class name in double quotes, so a span with
// class="menu extra" is not counted. The mark's text ends at the first closing span tag.
QStringList spans(const QString& html, const QString& cls) {
  return captures(html, "<span class=\"" + cls + "\">(.*?)</span>");
}

// Each <kbd> text, for example "Ctrl+Z", is later compared with the PortableText form of the
// program's shortcuts.
QStringList keys(const QString& html) { return captures(html, "<kbd>(.*?)</kbd>"); }

// Gives the ids of every data-check attribute on a page, in page order; the same id may appear
// more than once.
QStringList checks(const QString& html) { return captures(html, "data-check=\"([^\"]+)\""); }

/// Everything a page marks, sorted: what both languages must share.
QStringList allMarks(const QString& html) {
  // Each mark is prefixed with its kind, as in "kbd: Ctrl+Z", so equal texts of different kinds
  // stay apart; duplicates are kept, so how many times a page names a thing must also agree
  // between the languages.
  QStringList marks;
  for (const char* cls :
       {"menu", "tool", "dialog", "control", "popup", "message", "ini", "file", "parameter",
        "value", "comment", "initial", "end", "step", "points", "output", "final"}) {
    for (const QString& m : spans(html, cls)) marks << QString(cls) + ": " + m;
  }
  for (const QString& k : keys(html)) marks << "kbd: " + k;
  for (const QString& c : checks(html)) marks << "check: " + c;
  // The data-stroke values are the causality rules of the element pages and the bond answers of
  // the walk-through, which the element and DC motor tests check against the program.
  for (const QString& s : captures(html, "data-stroke=\"([^\"]+)\"")) marks << "stroke: " + s;
  // The group holds the whole <pre> element, but plain() removes its tags, so only the block's
  // text is kept as the mark, not its class.
  for (const QString& t : captures(html, "(<pre class=\"[a-z]+\"[^>]*>.*?</pre>)")) {
    marks << "pre: " + t;
  }
  // Only table cells with a lowercase class take part, so the walk-through's table cells must read
  // the same in both languages.
  for (const QString& t : captures(html, "<td class=\"[a-z]+\">(.*?)</td>")) marks << "td: " + t;
  // Sorting makes the order of marks on a page irrelevant; only which marks there are, and how
  // often, counts.
  marks.sort();
  return marks;
}

/// A menu or button text as the help writes it: without the "(&F)" mnemonic and "&".
/// The marks both languages share: the program's own names (menus, buttons, titles, controls,
/// popups, messages) are those of the page's language, so of those only the kind is compared.
QStringList sharedMarks(const QString& html) {
  // For example "menu: X" on one page and "menu: Y" on the other both become "menu: *", so only
  // the number of such marks must agree, while ini keys, files, keys, checks, strokes, <pre>
  // blocks and cells must agree word for word.
  QStringList marks = allMarks(html);
  for (QString& m : marks) {
    for (const char* cls : {"menu", "tool", "dialog", "control", "popup", "message"}) {
      if (m.startsWith(QString(cls) + ": ")) m = QString(cls) + ": *";
    }
  }
  // The replaced entries sort differently from the originals, so the list is sorted again before
  // it is compared.
  marks.sort();
  return marks;
}

// Turns a menu or button text into the form the help writes: "新規作成(&N)" becomes "新規作成" by the
// first removal, and "&Open" becomes "Open" by the second. Only a mnemonic in parentheses at the
// very end is removed whole.
QString shown(QString text) {
  text.remove(QRegularExpression("\\(&.\\)$"));
  text.remove('&');
  return text;
}

/// Every title and visible text of a dialog's controls. A title "R1 - rest" also gives "rest".
void collectTexts(const QWidget* w, QSet<QString>* titles, QSet<QString>* controls) {
  // Both the full title and the part after the first " - " are kept, so a page may name either one
  // element's dialog or just the kind of dialog.
  const QString title = w->windowTitle();
  titles->insert(title);
  if (const qsizetype dash = title.indexOf(" - "); dash >= 0) titles->insert(title.mid(dash + 3));
  // findChildren searches the whole widget tree, so buttons and labels inside group boxes and
  // nested widgets are included; button texts lose their mnemonics, label texts are taken as they
  // stand.
  for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
    controls->insert(shown(b->text()));
  for (const QLabel* l : w->findChildren<QLabel*>()) controls->insert(l->text());
  for (const QGroupBox* g : w->findChildren<QGroupBox*>()) controls->insert(g->title());
}

// ---- the checks behind the statements

void addElementTexts(BondGraphModel& m, int i) {
  // Fills element i with the template of its kind for number 1 and the C translator. A failed
  // ASSERT here ends only this helper; the calling constructor keeps running and the test is
  // marked failed.
  std::string err;
  const ElementTexts t = elementTemplate(m.elements[i].kind, 1, CompilerType::C);
  ASSERT_TRUE(
      m.setElementTexts(i, t.equation, t.parName, t.parValue, t.parUnit, t.parComment, &err))
      << err;
}

/// Acts as the programs of a run in a real folder: the translator leaves temp.c and temp.PAR,
/// the compile line R_Process.txt and the program, the program temp.csv.
class FakePrograms : public ProcessRunner {
 public:
  // Every command is recorded, then the program is chosen by the file name of argv[0] only, so a
  // translator given by a full path still counts as "ckirn3". Known programs report a start and
  // exit status 0; any other name reports that it did not start.
  ProcessResult run(const ProcessCommand& command) override {
    commands.push_back(command);
    const std::string program = fs::path(command.argv[0]).filename().string();
    ProcessResult r;
    r.started = true;
    r.exitStatus = 0;
    if (program == "ckirn3") {
      // The listing is set before the early return, so a failing translator still reports its
      // output while leaving no temp.c; the translator-error check expects the run to stop there
      // with one command recorded.
      r.output = translatorOutput;
      if (translatorFails) return r;
      write(command.folder, "temp.c", "int x;\n");
      write(command.folder, "temp.PAR", "");
    } else if (program == "sh") {
      write(command.folder, "R_Process.txt", "");
      write(command.folder, "temp", "");
    } else if (program == "temp") {
      // The program's result is a small table with the header "T,EF2" and two rows; run-messages
      // checks that it ends up under the results folder as first.csv.
      write(command.folder, "temp.csv", "T,EF2\n0,0\n1,1\n");
    } else {
      r.started = false;
    }
    return r;
  }
  // Detached starts, such as the results viewer and the help file, are only recorded and always
  // reported as started, so the checks can read the program and folder from `detached`.
  bool startDetached(const ProcessCommand& command) override {
    detached.push_back(command);
    return true;
  }
  void cancel() override {}

  // Every command passed to run(), in call order; the first one is the translator when a run gets
  // that far.
  std::vector<ProcessCommand> commands;
  std::vector<ProcessCommand> detached;
  bool translatorFails = false;  ///< the translator leaves no source
  std::string translatorOutput = "listing\n";

 private:
  // Binary mode keeps "\n" unchanged; an empty text still creates an empty file.
  static void write(const std::string& folder, const std::string& name, const std::string& text) {
    std::ofstream(fs::path(folder) / name, std::ios::binary) << text;
  }
};

/// Records which dialog or program each command opens.
class RecordingDialogs : public FakeDialogs {
 public:
  // Each override records a short name through log() and reports success, so the menu-table check
  // reads from `calls` which dialog or program the last command opened.
  bool selectCompiler(QWidget*, WorkbenchState&) override { return log("compiler"); }
  bool experimentalData(QWidget*, BondGraphModel&, WorkbenchState&) override {
    return log("experiment");
  }
  bool runFromKirFile(QWidget*, BondGraphModel&, WorkbenchState&) override { return log("kir"); }
  bool showHelp(QWidget*, const WorkbenchState&) override { return log("help"); }
  // One override serves both equation forms; the flag decides whether "differential" or "integral"
  // is logged.
  bool showEquations(QWidget*, BondGraphModel&, WorkbenchState&, bool differential) override {
    return log(differential ? "differential" : "integral");
  }
  bool showRunLog(QWidget*) override { return log("log"); }
  bool startResultsViewer(QWidget*, const WorkbenchState&) override { return log("graph"); }
  QStringList calls;

 private:
  bool log(const char* call) {
    calls << call;
    return true;
  }
};

/// SE1 and 1-junction and I1 joined (bonds 1: SE1 to the junction, 2: junction to I1), each
/// element with its template: a model the junction check passes.
struct SmallCircuit {
  // The window is declared before the reference h, so it is built first and h is bound to a live
  // object; swapping the two declarations would bind h before the pointer holds anything.
  std::unique_ptr<WindowHarness> window;
  WindowHarness& h;
  int se, junction, c;  ///< c: the storage element
  // The default constructor builds a plain harness; the other one lets QuickRunCircuit pass a
  // harness whose dialogs start fake programs.
  SmallCircuit() : SmallCircuit(std::make_unique<WindowHarness>()) {}
  explicit SmallCircuit(std::unique_ptr<WindowHarness> w) : window(std::move(w)), h(*window) {
    se = h.place(K::SE, {150, 300});
    junction = h.place(K::OneJunction, {350, 300});
    c = h.place(K::I, {550, 300});
    // The first element given is the tail and the second the head, as the bond-order check shows,
    // so bond 1 runs from SE1 into the junction and bond 2 from the junction to I1.
    h.bond(se, junction);
    h.bond(junction, c);
    // Back to the select tool, so later clicks in the checks select and open dialogs instead of
    // placing or bonding.
    h.tool(kToolSelect);
    // Only the source and the storage element get texts; a junction has no template, as the
    // no-template check shows.
    addElementTexts(h.model(), se);
    addElementTexts(h.model(), c);
  }
};

/// A 0-junction fed by two effort sources: both strokes at its end, which it cannot have.
struct BadJunction {
  WindowHarness h;
  int zero;
  // Both sources are the tails of their bonds, so both bonds end at the zero junction;
  // junction-check and auto-causality rely on the junction check marking it.
  BadJunction() {
    const int a = h.place(K::SE, {150, 300});
    zero = h.place(K::ZeroJunction, {350, 300});
    const int b = h.place(K::SE, {550, 300});
    h.bond(a, zero);
    h.bond(b, zero);
    h.tool(kToolSelect);
  }
};

// Writes the five integrator sources, C and Fortran, into the folder given to WindowRun as its
// integrator folder. Their content is a placeholder; the fake compile line writes its outputs
// without reading them.
void writeIntegrators(const QTemporaryDir& folder) {
  for (const char* name : {"runge.c", "rungeauto.c", "rungestiff.c", "runge.f", "rungeauto.f"})
    std::ofstream(fs::path(folder.path().toStdString()) / name) << "/* integrator */\n";
}

/// The small circuit with one output in a window whose runs start the fake programs (the real
/// dialog set around a `WindowRun`), with a compile command in its kirn.ini: for the quick run.
struct QuickRunCircuit {
  // installed, files and programs are declared before s and so are built before it; the factory
  // passed to the harness uses them through `this` whenever the harness calls it.
  QTemporaryDir installed;
  DiskFileAccess files;
  FakePrograms* programs = nullptr;
  // The factory builds the real dialog set around a WindowRun whose runner is the fake, and keeps
  // a raw pointer to the fake so a check can later make its translator fail.
  SmallCircuit s{std::make_unique<WindowHarness>([this](UserQuestions& questions) {
    auto run = std::make_unique<WindowRun>(questions);
    auto fake = std::make_unique<FakePrograms>();
    programs = fake.get();
    run->setRunner(std::move(fake));
    run->integratorFolder = installed.path().toStdString();
    // The list of accepted models lives in the temporary folder, so each QuickRunCircuit starts
    // with an empty list.
    run->trustFile = installed.filePath("trusted").toStdString();
    // KirtDialogs is given the WindowRun by reference before `owned` takes the pointer; moving the
    // unique_ptr does not move the object, so the reference stays valid while the dialogs live.
    struct Dialogs : KirtDialogs {
      Dialogs(UserQuestions& q, FileAccess& f, std::unique_ptr<WindowRun> w)
          : KirtDialogs(q, f, *w), owned(std::move(w)) {}
      std::unique_ptr<WindowRun> owned;
    };
    return std::make_unique<Dialogs>(questions, files, std::move(run));
  })};
  // Runs after s is built, so the harness folder exists; the integrators go to the temporary
  // folder and kirn.ini to the harness folder, where the quick-run check reads its compile command
  // back.
  QuickRunCircuit() {
    writeIntegrators(installed);
    std::ofstream(s.h.path("kirn.ini").toStdString())
        << "[Compiler]\nType=0\nC_Command=gcc -O2 -o temp\n";
    std::string err;
    // One output, the effort of bond 2, is added so the run has something to write.
    EXPECT_TRUE(s.h.model().addOutput("Effort", "2", &err)) << err;
  }
};

// What one call of runWithFakePrograms reports back to a check.
struct FakeRun {
  bool ran = false;
  std::string translator;  ///< the first program started
  QStringList commands;    ///< every program's command line, words joined by spaces
  RunOutcome outcome;
};

/// "計算開始" on the small circuit with one output, named "first", in `work` with the fake
/// programs; what the run said is in `questions`. The models accepted to run are listed in
/// `trustFile` (a new list when it is empty).
FakeRun runWithFakePrograms(const QTemporaryDir& work, ScriptedQuestions& questions,
                            const std::function<void(BondGraphModel&, FakePrograms&)>& prepare = {},
                            const std::string& trustFile = {}) {
  // The order matters: kirn.ini is written before initializeSettings reads it, and `prepare` runs
  // after the circuit and the fake runner exist but before the run, so it can change the model or
  // make the translator fail.
  FakeRun result;
  const std::string folder = work.path().toStdString();
  // The integrator folder is temporary and is removed when this function returns.
  QTemporaryDir installed;
  writeIntegrators(installed);
  std::ofstream(fs::path(folder) / "kirn.ini") << "[Compiler]\nType=0\nC_Command=gcc -O2 -o temp\n";
  SmallCircuit s;
  std::string err;
  EXPECT_TRUE(s.h.model().addOutput("Effort", "2", &err)) << err;
  WindowRun run(questions);
  auto programs = std::make_unique<FakePrograms>();
  FakePrograms* fake = programs.get();
  run.setRunner(std::move(programs));
  run.integratorFolder = installed.path().toStdString();
  // With no list given, a new one in the temporary folder is used, so the run starts with no
  // accepted models; foreign-calls passes one file through all its steps so acceptance carries
  // over between them.
  run.trustFile = trustFile.empty() ? installed.filePath("trusted").toStdString() : trustFile;
  if (prepare) prepare(s.h.model(), *fake);
  DiskFileAccess files;
  WorkbenchState state;
  state.settings = initializeSettings(files, folder);
  state.compilerType = CompilerType::C;
  // No parent widget is given; the name callback answers "first" and accepts, so the results are
  // filed as first.csv.
  result.ran = run.runDrawnModel(nullptr, s.h.model(), state, [](QWidget*, std::string* name) {
    *name = "first";
    return true;
  });
  // Kept as given in argv[0], not reduced to a file name, so the run-messages check expects the
  // bare name "ckirn3" as the translator was named.
  if (!fake->commands.empty()) result.translator = fake->commands[0].argv[0];
  for (const ProcessCommand& c : fake->commands) {
    QStringList words;
    for (const std::string& w : c.argv) words << QString::fromStdString(w);
    // Words are joined by single spaces, so a check can look for " temp.c " with a space on each
    // side to find the compile line alone.
    result.commands << words.join(' ');
  }
  // Read after the run returns, so it also holds the outcome of a run that failed or was refused.
  result.outcome = run.lastOutcome();
  return result;
}

// Maps each data-check id of the pages to a check that drives the real classes. The table is a
// function-local static built on the first call; the map keeps the ids sorted, which fixes the
// order in which unused checks are reported.
const std::map<QString, std::function<void()>>& behaviourChecks() {
  static const std::map<QString, std::function<void()>> table = {
      {"place",
       [] {
         WindowHarness h;
         // On an empty model the first element placed gets index 0, and its centre lies within 2
         // pixels, by Manhattan distance, of the click.
         const int i = h.place(K::GY, {400, 300});
         ASSERT_EQ(i, 0);
         EXPECT_EQ(h.model().elements[0].kind, K::GY);
         EXPECT_LE((h.centre(0) - QPoint(400, 300)).manhattanLength(), 2);
       }},
      {"bond-order",
       [] {
         WindowHarness h;
         const int a = h.place(K::SE, {150, 300});
         const int j = h.place(K::OneJunction, {350, 300});
         const int c = h.place(K::C, {550, 300});
         // The bond to C is drawn first, so it is bond 0 although it comes later in the chain:
         // bonds are numbered in drawing order, not by position.
         h.bond(j, c);
         h.bond(a, j);
         ASSERT_EQ(h.model().bondCount, 2);
         EXPECT_EQ(h.model().bonds[0].tail, j);  // the half arrow points at the second click
         EXPECT_EQ(h.model().bonds[0].head, c);
         EXPECT_EQ(h.model().bonds[1].tail, a);
         EXPECT_EQ(h.model().bonds[1].head, j);
       }},
      {"right-click-empty",
       [] {
         WindowHarness h;
         h.tool(kToolSelect);
         // A right click on empty canvas switches the select tool to the bond tool and checks its
         // action; a second one switches back.
         h.press({800, 600}, Qt::RightButton);
         EXPECT_EQ(h.window().editor().tool().mode, ToolMode::Bond);
         EXPECT_TRUE(h.window().action(kToolBond)->isChecked());
         h.press({800, 600}, Qt::RightButton);
         EXPECT_EQ(h.window().editor().tool().mode, ToolMode::Select);
       }},
      {"move-delete",
       [] {
         SmallCircuit s;
         WindowHarness& h = s.h;
         const QPoint from = h.centre(s.c);
         // A press, one move and a release drag I1 by (40, 60); the element follows to within 2
         // pixels.
         h.press(from);
         h.move(from + QPoint(40, 60));
         h.release(from + QPoint(40, 60));
         EXPECT_LE((h.centre(s.c) - (from + QPoint(40, 60))).manhattanLength(), 2);
         // bondMiddle(0) is the SE1-to-junction bond; deleting it leaves one bond, and deleting I1
         // then takes the remaining junction-to-I1 bond with it.
         h.click(h.bondMiddle(0));
         h.key(Qt::Key_Delete);
         EXPECT_EQ(h.model().bondCount, 1);
         h.click(h.centre(s.c));
         h.key(Qt::Key_Delete);
         EXPECT_EQ(h.model().elementCount, 2);
         EXPECT_EQ(h.model().bondCount, 0);  // the C's bond went with it
       }},
      {"ctrl-wheel",
       [] {
         WindowHarness h;
         h.place(K::C, {300, 300});
         // Saving first makes `saved()` true, so the last expectation shows that zooming is not an
         // edit of the model.
         h.questions.paths = {h.path("zoom.KIE")};
         h.tool(kMenuSaveAs);
         ASSERT_TRUE(h.window().document().saved());
         const Element before = h.model().elements[0];
         CanvasView* v = h.window().view();
         const QPointF at(200, 200);
         // An angle delta of 120 is one wheel notch away from the user; with Control held it zooms
         // in about the point (200, 200) of the viewport.
         QWheelEvent wheel(at, v->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                           Qt::ControlModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(v->viewport(), &wheel);
         EXPECT_GT(v->zoom(), 1.0);
         ASSERT_EQ(h.model().elementCount, 1);
         EXPECT_EQ(h.model().elements[0].left, before.left);  // the model keeps its coordinates
         EXPECT_EQ(h.model().elements[0].top, before.top);
         EXPECT_TRUE(h.window().document().saved());
       }},
      {"element-dialog",
       [] {
         SmallCircuit s;
         WindowHarness& h = s.h;
         // A double click, or a click followed by a right click, opens the element dialog; the
         // fake dialogs record which element index was edited.
         h.doubleClick(h.centre(s.c));
         ASSERT_EQ(h.dialogs.elementsEdited.size(), 1u);
         EXPECT_EQ(h.dialogs.elementsEdited[0], s.c);
         h.click(h.centre(s.se));
         h.rightClick();
         ASSERT_EQ(h.dialogs.elementsEdited.size(), 2u);
         EXPECT_EQ(h.dialogs.elementsEdited[1], s.se);
         // The junction is both double-clicked and right-clicked, and the count must stay at two.
         h.doubleClick(h.centre(s.junction));
         h.click(h.centre(s.junction));
         h.rightClick();
         EXPECT_EQ(h.dialogs.elementsEdited.size(), 2u);  // a junction has no dialog
       }},
      {"template",
       [] {
         // The real dialog of a new R1 starts with the template of the chosen translator.
         for (CompilerType type : {CompilerType::C, CompilerType::Fortran}) {
           WindowHarness h;
           h.place(K::R, {300, 300});
           ScriptedQuestions questions;
           // The dialog is built directly with the chosen translator instead of through the
           // window, so both template languages are reached.
           ElementParameterDialog dialog(h.model(), 0, type, questions);
           const ElementTexts t = elementTemplate(K::R, 1, type);
           QString equation = QString::fromStdString(t.equation);
           // The template uses "\r\n" line ends while the text edit returns "\n", so the expected
           // text is converted first.
           equation.replace("\r\n", "\n");
           // The fields are found by their object names "2300", "2310" and "2320"; for an R
           // numbered 1 they must hold the equation, "Res1" and "1.0".
           EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("2300")->toPlainText(), equation);
           EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("2310")->toPlainText(), "Res1");
           EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("2320")->toPlainText(), "1.0");
         }
       }},
      {"equation-error",
       [] {
         SmallCircuit s;
         std::string err;
         // Emptying every text of I1 leaves it without an equation, which checkModelBeforeRun
         // refuses with the quoted caption before any program starts.
         ASSERT_TRUE(s.h.model().setElementTexts(s.c, "", "", "", "", "", &err)) << err;
         RunOutcome outcome;
         EXPECT_FALSE(checkModelBeforeRun(s.h.model(), &outcome));
         EXPECT_EQ(outcome.status, RunStatus::Refused);
         EXPECT_EQ(outcome.caption, "特性式エラー");
       }},
      {"stroke-change",
       [] {
         SmallCircuit s;
         WindowHarness& h = s.h;
         // Bond 1 is junction-to-I1. A double click asks for its stroke; a right click shows the
         // bond menu, and menu choice 0 picks its first entry, which asks again.
         h.doubleClick(h.bondMiddle(1));
         ASSERT_EQ(h.dialogs.strokesAsked.size(), 1u);
         h.click(h.bondMiddle(1));
         h.questions.menuChoices = {0};
         h.rightClick();
         ASSERT_FALSE(h.questions.menus.empty());
         EXPECT_EQ(h.questions.menus.back().value(0), "因果律の変更...");
         EXPECT_EQ(h.dialogs.strokesAsked.size(), 2u);
       }},
      {"junction-check",
       [] {
         BadJunction b;
         std::vector<int> marked;
         // Only the zero junction is marked, not the sources.
         EXPECT_FALSE(checkJunctions(b.h.model(), &marked));
         EXPECT_EQ(marked, std::vector<int>{b.zero});
         // The run tool refuses before the output dialog opens, shows the quoted caption, and the
         // status bar message must contain both digits 1 and 2.
         b.h.tool(kToolRun);
         EXPECT_EQ(b.h.dialogs.outputDialogs, 0);
         ASSERT_FALSE(b.h.questions.asked.empty());
         EXPECT_EQ(b.h.questions.asked.back().caption, "因果チェック");
         const QString status = b.h.window().statusBar()->currentMessage();
         EXPECT_TRUE(status.contains('1') && status.contains('2')) << status.toStdString();
         // A 1-junction needs all strokes but one at its end: a source and an inertia.
         WindowHarness h;
         const int a = h.place(K::SE, {150, 300});
         const int one = h.place(K::OneJunction, {350, 300});
         const int c = h.place(K::I, {550, 300});
         h.bond(a, one);
         h.bond(one, c);
         EXPECT_TRUE(checkJunctions(h.model(), &marked));
       }},
      {"auto-causality",
       [] {
         BadJunction b;
         // The stroke ends are recorded so the model can be shown unchanged after the automatic
         // causality meets the conflict.
         const bool before[2] = {b.h.model().bonds[0].strokeAtHead,
                                 b.h.model().bonds[1].strokeAtHead};
         b.h.tool(kMenuAutoCausality);
         ASSERT_NE(b.h.window().causalityPanel(), nullptr);
         EXPECT_EQ(b.h.window().causalityPanel()->windowTitle(), "因果律");
         EXPECT_FALSE(b.h.window().causalityPanel()->lines().isEmpty());
         EXPECT_EQ(b.h.model().bonds[0].strokeAtHead, before[0]);  // a conflict changes nothing
         EXPECT_EQ(b.h.model().bonds[1].strokeAtHead, before[1]);
         // A consistent model gets strokes the junction check passes.
         WindowHarness h;
         const int se = h.place(K::SE, {150, 300});
         const int one = h.place(K::OneJunction, {350, 300});
         const int r = h.place(K::R, {550, 300});
         h.bond(se, one);
         h.dialogs.strokeAnswer = false;  // the stroke at the junction: two there, wrong
         h.bond(one, r);
         std::vector<int> marked;
         ASSERT_FALSE(checkJunctions(h.model(), &marked));
         // The toolbar's automatic causality moves the strokes so that the junction check passes.
         h.tool(kToolAutoCausality);
         EXPECT_TRUE(checkJunctions(h.model(), &marked));
       }},
      {"initial-value",
       [] {
         SmallCircuit s;
         WindowHarness& h = s.h;
         // Bond 1 ends at the storage element, so it has a state: Space opens its initial value
         // dialog with bond index 1, and the menu's second entry, choice 1, opens it again.
         h.click(h.bondMiddle(1));
         h.key(Qt::Key_Space);
         ASSERT_EQ(h.dialogs.initialValuesEdited.size(), 1u);
         EXPECT_EQ(h.dialogs.initialValuesEdited[0], 1);
         h.click(h.bondMiddle(1));
         h.questions.menuChoices = {1};
         h.rightClick();
         EXPECT_EQ(h.questions.menus.back(), QStringList({"因果律の変更...", "初期値の入力..."}));
         EXPECT_EQ(h.dialogs.initialValuesEdited.size(), 2u);
         h.click(h.bondMiddle(0));  // SE to junction: no state
         h.questions.menuChoices = {};
         h.rightClick();
         // For a bond without a state the entry is shown in parentheses, and Space then opens no
         // dialog either, so the count stays at two.
         EXPECT_EQ(h.questions.menus.back(), QStringList({"因果律の変更...", "(初期値の入力...)"}));
         h.click(h.bondMiddle(0));
         h.key(Qt::Key_Space);
         EXPECT_EQ(h.dialogs.initialValuesEdited.size(), 2u);
       }},
      {"run-dialog",
       [] {
         SmallCircuit s;
         // Both the run tool and the run menu entry open the output dialog, once each.
         s.h.tool(kToolRun);
         EXPECT_EQ(s.h.dialogs.outputDialogs, 1);
         s.h.tool(kMenuRunModel);
         EXPECT_EQ(s.h.dialogs.outputDialogs, 2);
       }},
      {"run-messages",
       [] {
         QTemporaryDir work;
         ScriptedQuestions questions;
         // A whole run with the fake programs: the first message has the caption "Compilation
         // Status" and the second the quoted finishing text; the results are moved from temp.csv
         // into Csv/first.csv.
         const FakeRun run = runWithFakePrograms(work, questions);
         QStringList captions, texts;
         for (const auto& a : questions.asked) {
           captions << a.caption;
           texts << a.text;
         }
         EXPECT_EQ(captions.value(0), "Compilation Status");
         EXPECT_EQ(texts.value(1), "計算終了!!!");
         EXPECT_TRUE(fs::exists(fs::path(work.path().toStdString()) / "Csv" / "first.csv"));
         // temp.csv no longer existing shows the results were moved, not copied.
         EXPECT_FALSE(fs::exists(fs::path(work.path().toStdString()) / "temp.csv"));
         EXPECT_EQ(run.translator, "ckirn3");
         // The progress dialog and its stop button.
         QWidget owner;
         FakePrograms runner;
         // A progress object on its own, with no run behind it; starting the translate step
         // creates a progress dialog under `owner` with the quoted title and stop button.
         RunProgress progress(&owner, questions, runner, {});
         progress.stepStarted(RunStep::Translate);
         auto* dialog = owner.findChild<QProgressDialog*>();
         ASSERT_NE(dialog, nullptr);
         EXPECT_EQ(dialog->windowTitle(), "実行中");
         ASSERT_NE(dialog->findChild<QAbstractButton*>(), nullptr);
         EXPECT_EQ(dialog->findChild<QAbstractButton*>()->text(), "中止");
       }},
      {"menu-table",
       [] {
         RecordingDialogs* dialogs = nullptr;
         // The factory records the raw pointer before the harness takes ownership, so the loop can
         // read the calls the window made.
         WindowHarness h([&dialogs](UserQuestions&) {
           auto d = std::make_unique<RecordingDialogs>();
           dialogs = d.get();
           return d;
         });
         const std::pair<int, const char*> opens[] = {{kMenuSelectCompiler, "compiler"},
                                                      {kMenuExperiment, "experiment"},
                                                      {kMenuRunKir, "kir"},
                                                      {kMenuRunLog, "log"},
                                                      {kMenuHelp, "help"},
                                                      {kMenuIntegralForm, "integral"},
                                                      {kMenuDifferentialForm, "differential"},
                                                      {kToolGraph, "graph"}};
         for (const auto& [id, call] : opens) {
           h.tool(id);
           // value() returns an empty string when nothing has been logged, so a command that
           // opened nothing fails the comparison instead of reading outside the list.
           EXPECT_EQ(dialogs->calls.value(dialogs->calls.size() - 1), call) << id;
         }
         // New with unsaved work offers to save; Cancel keeps the drawing.
         h.place(K::R, {300, 300});
         // Cancel answers the save question, so New leaves the one unsaved element in place.
         h.questions.answers = {Answer::Cancel};
         h.tool(kMenuNew);
         EXPECT_EQ(h.questions.asked.back().buttons, QuestionButtons::SaveDiscardCancel);
         EXPECT_EQ(h.model().elementCount, 1);
         // Open and Save As ask for a .KIE file; Save writes the current file without asking.
         h.questions.paths = {""};
         // Open is given an empty path; only the request it made is checked: an open dialog, a
         // .KIE filter and a starting folder ending in /kie.
         h.tool(kMenuOpen);
         EXPECT_FALSE(h.questions.fileAsked.back().save);
         EXPECT_TRUE(h.questions.fileAsked.back().request.filter.contains("*.KIE"));
         EXPECT_TRUE(h.questions.fileAsked.back().request.initialFolder.endsWith("/kie"));
         const qsizetype asked = h.questions.fileAsked.size();
         h.questions.paths = {h.path("one.KIE")};
         h.tool(kMenuSaveAs);
         EXPECT_TRUE(h.questions.fileAsked.back().save);
         EXPECT_TRUE(QFile::exists(h.path("one.KIE")));
         // The file is removed so that the later Save is seen to write it again.
         QFile::remove(h.path("one.KIE"));
         h.place(K::C, {500, 300});
         h.tool(kMenuSave);
         // Only the Save As asked for a name: the count is one more than before it, and Save wrote
         // one.KIE without asking.
         EXPECT_EQ(h.questions.fileAsked.size(), asked + 1);
         EXPECT_TRUE(QFile::exists(h.path("one.KIE")));
         // The picture is a BMP file.
         h.questions.paths = {h.path("one.bmp")};
         h.tool(kMenuSavePicture);
         QFile bmp(h.path("one.bmp"));
         ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
         EXPECT_EQ(bmp.read(2), "BM");
         // Two elements giving one parameter name two values are named.
         std::string err;
         // Both elements give P a value, 1.0 and 2.0, so the variable check names P in its message
         // and checkVariables reports failure.
         ASSERT_TRUE(h.model().setElementTexts(0, "if(J==0) R=Z*P;", "P", "1.0", "", "", &err))
             << err;
         ASSERT_TRUE(h.model().setElementTexts(1, "C=Z/P;", "P", "2.0", "", "", &err)) << err;
         h.tool(kMenuCheckVariables);
         EXPECT_TRUE(h.questions.asked.back().text.contains("P"))
             << h.questions.asked.back().text.toStdString();
         std::string message;
         EXPECT_FALSE(checkVariables(h.model(), &message));
         // The zoom.
         h.tool(kMenuZoomIn);
         EXPECT_GT(h.window().view()->zoom(), 1.0);
         // The zoom steps relate to the actual size: zooming in goes above 1.0, the reset gives
         // exactly 1.0, zooming out goes below it.
         h.tool(kMenuActualSize);
         EXPECT_EQ(h.window().view()->zoom(), 1.0);
         h.tool(kMenuZoomOut);
         EXPECT_LT(h.window().view()->zoom(), 1.0);
         // Exit on saved work ends the window.
         h.questions.paths = {h.path("one.KIE")};
         // Saved again first so Exit meets no unsaved work; the window is shown so that its
         // closing can be seen.
         h.tool(kMenuSaveAs);
         h.window().show();
         h.tool(kMenuExit);
         EXPECT_FALSE(h.window().isVisible());
       }},
      {"toolbar",
       [] {
         WindowHarness h;
         // With nothing drawn the question tool starts disabled.
         EXPECT_FALSE(h.window().action(kToolQuestion)->isEnabled());
         h.place(K::R, {300, 300});
         // The second, empty path answers the toolbar Save's dialog, which asks for a name even
         // though Save As has set a current file, unlike the Save menu entry.
         h.questions.paths = {h.path("one.KIE"), ""};
         h.tool(kMenuSaveAs);
         ASSERT_EQ(h.questions.fileAsked.size(), 1u);
         h.tool(kToolSave);  // a current file, and still the name is asked
         EXPECT_EQ(h.questions.fileAsked.size(), 2u);
       }},
      {"translator-error",
       [] {
         QTemporaryDir work;
         ScriptedQuestions questions;
         const FakeRun run =
             runWithFakePrograms(work, questions, [](BondGraphModel&, FakePrograms& p) {
               p.translatorFails = true;
               p.translatorOutput = "E12 no such bond\n";
             });
         // Only the translator was started: with no temp.c the compile step never begins, and the
         // run fails with the translator's listing in its last message.
         EXPECT_EQ(run.commands.size(), 1) << run.commands.join(" | ").toStdString();
         EXPECT_EQ(run.outcome.status, RunStatus::Failed);
         ASSERT_FALSE(questions.asked.empty());
         EXPECT_TRUE(questions.asked.back().text.contains("E12 no such bond"))
             << questions.asked.back().text.toStdString();
         // The model description the translator was given, temp.KIR, stays in the working folder
         // after the failure.
         EXPECT_TRUE(fs::exists(fs::path(work.path().toStdString()) / "temp.KIR"));
       }},
      {"integrators",
       [] {
         const struct {
           bool automatic, stiff;
           const char* integrator;
         } cases[] = {{false, false, " runge.c "},
                      {true, false, " rungeauto.c "},
                      {true, true, " rungestiff.c "}};
         // Each case runs in its own folder; the fixed step, the automatic step and the stiff
         // solver select runge.c, rungeauto.c and rungestiff.c.
         for (const auto& c : cases) {
           QTemporaryDir work;
           ScriptedQuestions questions;
           const FakeRun run =
               runWithFakePrograms(work, questions, [&c](BondGraphModel& m, FakePrograms&) {
                 m.autoTimeStep = c.automatic;
                 m.stiffSolver = c.stiff;
               });
           const QStringList compile = run.commands.filter(" temp.c ");
           ASSERT_EQ(compile.size(), 1) << run.commands.join(" | ").toStdString();
           // A space on each side means the integrator must appear as a word of its own, so a path
           // such as /dir/runge.c would not count.
           EXPECT_TRUE(compile[0].contains(c.integrator)) << compile[0].toStdString();
         }
         // The stiff integrator is C only.
         RunRequest fortran;
         fortran.compilerType = CompilerType::Fortran;
         fortran.autoTimeStep = true;
         fortran.stiff = true;
         RunOutcome refused;
         // Fortran with the stiff solver is refused; only the compiler type differs in the
         // accepted case.
         EXPECT_FALSE(checkIntegratorChoice(fortran, &refused));
         fortran.compilerType = CompilerType::C;
         EXPECT_TRUE(checkIntegratorChoice(fortran, &refused));
       }},
      {"experimental-data",
       [] {
         SmallCircuit s;
         ScriptedQuestions questions;
         QTemporaryDir work;
         // The dialog is built directly on the model; its controls are found by the object names
         // "3030", "3010" and "2800".
         InputExpResultDialog dialog(s.h.model(), CompilerType::C, work.path(), questions);
         auto* element = dialog.findChild<QComboBox*>("3030");
         ASSERT_NE(element, nullptr);
         element->setCurrentIndex(element->findText("SE1"));
         dialog.findChild<QLineEdit*>("3010")->setText("in.dat");
         dialog.findChild<QAbstractButton*>("2800")->click();
         // After the button, SE1 is marked as using experimental data and the model description
         // names the data file in.dat.
         EXPECT_TRUE(s.h.model().elements[s.se].expUsed);
         std::string text, err;
         ASSERT_TRUE(modelDescriptionText(s.h.model(), CompilerType::C, &text, &err)) << err;
         EXPECT_NE(text.find("in.dat"), std::string::npos) << text;
       }},
      {"output-bonds",
       [] {
         WindowHarness h;
         // The bonds are drawn one-to-C, one-to-R, then SE-to-one, so the third entry, index 2, is
         // bond 3 from SE1 to the 1-junction, shown as "3: SE1-1J1".
         const int one = h.place(K::OneJunction, {350, 300});
         const int c = h.place(K::C, {550, 300});
         const int r = h.place(K::R, {350, 500});
         const int se = h.place(K::SE, {150, 300});
         h.bond(one, c);
         h.bond(one, r);
         h.bond(se, one);
         ASSERT_EQ(h.model().bondCount, 3);
         ScriptedQuestions questions;
         // The callback given returns false for any widget.
         OutputSettingDialog dialog(
             h.model(), [](QWidget*) { return false; }, questions);
         auto* bonds = dialog.findChild<QComboBox*>("2531");
         ASSERT_NE(bonds, nullptr);
         EXPECT_EQ(bonds->itemText(2), "3: SE1-1J1");
         QStringList kinds;
         auto* kind = dialog.findChild<QComboBox*>("2530");
         for (int k = 0; k < kind->count(); ++k) kinds << kind->itemText(k);
         EXPECT_EQ(kinds,
                   QStringList({"Effort", "Flow", "Momentum", "Displacement", "Power", "Energy"}));
       }},
      {"graph-button",
       [] {
         QTemporaryDir work;
         ScriptedQuestions questions;
         WindowRun run(questions);
         auto programs = std::make_unique<FakePrograms>();
         FakePrograms* fake = programs.get();
         run.setRunner(std::move(programs));
         WorkbenchState state;
         // The viewer must be started in the start path, as the only command, with no arguments.
         state.settings.startPath = work.path().toStdString();
         ASSERT_TRUE(run.startResultsViewer(nullptr, state));
         ASSERT_EQ(fake->detached.size(), 1u);
         EXPECT_EQ(fake->detached[0].argv.size(), 1u);  // no arguments: Graph takes the newest
         EXPECT_EQ(fs::path(fake->detached[0].argv[0]).filename(), "Graph");
         EXPECT_EQ(fake->detached[0].folder, work.path().toStdString());
         // The results folder Graph looks in is the one a run files into.
         QTemporaryDir runFolder;
         ScriptedQuestions runQuestions;
         // A run with the fake programs must leave first.csv in the folder that resultsFolder
         // gives for the run's folder.
         ASSERT_TRUE(runWithFakePrograms(runFolder, runQuestions).ran);
         DiskFileAccess files;
         EXPECT_TRUE(
             fs::exists(resultsFolder(files, runFolder.path().toStdString()) + "first.csv"));
       }},
      {"ini",
       [] {
         QTemporaryDir work;
         const std::string folder = work.path().toStdString();
         DiskFileAccess files;
         // Without kirn.ini the settings are not in advance mode and results go to
         // "<folder>/Csv/".
         EXPECT_FALSE(initializeSettings(files, folder).advanceMode);
         EXPECT_EQ(resultsFolder(files, folder), folder + "/Csv/");
         // The written kirn.ini sets advance mode, a results folder of "<folder>/Results/",
         // compiler type 1, which reads back as Fortran, and both compile commands.
         std::ofstream(fs::path(folder) / "kirn.ini")
             << "[Private]\nMode=Advance\n[Directory]\nData=" << folder
             << "/Results/\n[Compiler]\nType=1\nC_Command=cc -o temp\nF_Command=ff -o temp\n";
         EXPECT_TRUE(initializeSettings(files, folder).advanceMode);
         EXPECT_EQ(resultsFolder(files, folder), folder + "/Results/");
         const CompilerSettings compiler = readCompilerSettings(files, folder + "/kirn.ini");
         EXPECT_EQ(compiler.compilerType, CompilerType::Fortran);
         EXPECT_EQ(compiler.cCommand, "cc -o temp");
         EXPECT_EQ(compiler.fCommand, "ff -o temp");
       }},
      {"chm",
       [] {
         QTemporaryDir work;
         FakePrograms runner;
         // With no help file in the folder nothing is opened; once FarloVer1-4.chm exists it is
         // handed to xdg-open as a detached start.
         EXPECT_FALSE(openHelpFile(work.path().toStdString(), runner));
         std::ofstream(fs::path(work.path().toStdString()) / "FarloVer1-4.chm") << "help";
         EXPECT_TRUE(openHelpFile(work.path().toStdString(), runner));
         ASSERT_EQ(runner.detached.size(), 1u);
         EXPECT_EQ(runner.detached[0].argv[0], "xdg-open");
       }},
      {"no-template",
       [] {
         // Both junction kinds have empty templates, and double-clicking a placed junction opens
         // no element dialog.
         for (K kind : {K::ZeroJunction, K::OneJunction}) {
           const ElementTexts t = elementTemplate(kind, 1, CompilerType::C);
           EXPECT_TRUE(t.equation.empty() && t.parName.empty() && t.parValue.empty());
           WindowHarness h;
           h.place(kind, {300, 300});
           h.tool(kToolSelect);
           h.doubleClick(h.centre(0));
           EXPECT_TRUE(h.dialogs.elementsEdited.empty());
         }
       }},
      {"undo",
       [] {
         WindowHarness h;
         const int c = h.place(K::C, {300, 300});
         h.tool(kToolSelect);
         QAction* undo = h.window().action(kMenuUndo);
         QAction* redo = h.window().action(kMenuRedo);
         // A placed, unsaved element puts " *" at the end of the title; Save As removes it.
         EXPECT_TRUE(h.window().windowTitle().endsWith(" *"));
         h.questions.paths = {h.path("u.KIE")};
         h.tool(kMenuSaveAs);
         EXPECT_FALSE(h.window().windowTitle().endsWith("*"));
         const QPoint from = h.centre(c);
         h.drag(from, from + QPoint(40, 60));
         EXPECT_EQ(undo->text(), "元に戻す: 素子の移動");
         EXPECT_TRUE(h.window().windowTitle().endsWith(" *"));
         // The window is made active first so the key clicks reach the shortcuts of its actions.
         const auto keys = [&h](Qt::Key key, Qt::KeyboardModifiers modifiers) {
           QApplication::setActiveWindow(&h.window());
           QTest::keyClick(h.window().view(), key, modifiers);
         };
         // Undoing the move returns to the state just saved, so the title loses its mark again.
         keys(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_EQ(h.centre(c), from);
         EXPECT_FALSE(h.window().windowTitle().endsWith("*"));  // back at the saved state
         EXPECT_EQ(redo->text(), "やり直し: 素子の移動");
         EXPECT_EQ(redo->shortcuts(),
                   QList<QKeySequence>({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
         keys(Qt::Key_Y, Qt::ControlModifier);
         EXPECT_EQ(h.centre(c), from + QPoint(40, 60));
         // Ctrl+Z then Ctrl+Shift+Z undoes and redoes the move, leaving the element moved.
         keys(Qt::Key_Z, Qt::ControlModifier);
         keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         EXPECT_EQ(h.centre(c), from + QPoint(40, 60));
         // Each step goes back by itself: the element, then its placing.
         h.tool(kMenuUndo);
         h.tool(kMenuUndo);
         EXPECT_EQ(h.model().elementCount, 0);
         EXPECT_FALSE(undo->isEnabled());
       }},
      {"several",
       [] {
         WindowHarness h;
         const int se = h.place(K::SE, {200, 300});
         const int one = h.place(K::OneJunction, {400, 300});
         const int r = h.place(K::R, {400, 500});
         h.bond(se, one);
         h.bond(one, r);
         h.tool(kToolSelect);
         const auto selected = [&h] {
           std::vector<int> v = h.window().editor().selected;
           std::sort(v.begin(), v.end());
           return v;
         };
         // The band from (120, 250) to (460, 350) holds SE1 and the junction, both placed at y
         // 300, but not R1 at y 500.
         h.press({120, 250});
         h.move({300, 320});
         h.move({460, 350});
         h.release({460, 350});
         EXPECT_EQ(selected(), (std::vector<int>{se, one}));  // wholly inside the band
         // Shift-click adds R1 to the selection and a second one removes it again.
         h.shiftClick(h.centre(r));
         EXPECT_EQ(selected(), (std::vector<int>{se, one, r}));
         h.shiftClick(h.centre(r));
         ASSERT_EQ(selected(), (std::vector<int>{se, one}));
         const int leftBefore = h.model().elements[se].left;
         const QPoint grab = h.centre(one);
         // Dragging the junction by (60, -100) moves the whole selection, so SE1's left edge moves
         // by 60 too.
         h.press(grab);
         h.move(grab + QPoint(30, -50));
         h.move(grab + QPoint(60, -100));
         h.release(grab + QPoint(60, -100));
         EXPECT_EQ(h.model().elements[se].left, leftBefore + 60);  // moved with the one dragged
         // Copy and paste add two elements, indices 3 and 4, and the one bond between them, and
         // select the copies; the bond to R1 is not copied since R1 was not selected.
         h.tool(kMenuCopy);
         h.tool(kMenuPaste);  // the two and the bond between them, with new numbers
         EXPECT_EQ(h.model().elementCount, 5);
         EXPECT_EQ(h.model().bondCount, 3);
         EXPECT_EQ(selected(), (std::vector<int>{3, 4}));
         h.key(Qt::Key_Delete);
         EXPECT_EQ(h.model().elementCount, 3);
         EXPECT_EQ(h.model().bondCount, 2);
         // Paste then Cut leaves three elements; the cut copies are on the clipboard, so the next
         // Paste brings two back.
         h.tool(kMenuPaste);
         h.tool(kMenuCut);
         EXPECT_EQ(h.model().elementCount, 3);
         h.tool(kMenuPaste);
         EXPECT_EQ(h.model().elementCount, 5);
       }},
      {"bond-drag",
       [] {
         WindowHarness h;
         const int a = h.place(K::SE, {150, 300});
         const int j = h.place(K::OneJunction, {350, 300});
         h.tool(kToolBond);
         // In the bond tool a press on SE1, a drag and a release on the junction make one bond
         // from SE1 to the junction.
         h.press(h.centre(a));
         h.move(h.centre(a) + QPoint(80, 0));
         h.move(h.centre(j));
         h.release(h.centre(j));
         ASSERT_EQ(h.model().bondCount, 1);
         EXPECT_EQ(h.model().bonds[0].tail, a);
         EXPECT_EQ(h.model().bonds[0].head, j);
       }},
      {"picture",
       [] {
         WindowHarness h;
         h.place(K::R, {300, 300});
         // Saves the picture under a name and returns the file's bytes; the extension of the name
         // picks the format.
         const auto save = [&h](const char* name) {
           h.questions.paths = {h.path(name)};
           h.tool(kMenuSavePicture);
           QFile file(h.path(name));
           EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
           return file.readAll();
         };
         const QByteArray bmp = save("p.bmp");
         ASSERT_GE(bmp.size(), 26);
         EXPECT_EQ(bmp.left(2), "BM");
         // Reads a little-endian 16-bit value of the BMP header: offset 18 is the low half of the
         // width and 22 that of the height.
         const auto word = [&bmp](int at) {
           return static_cast<int>(static_cast<unsigned char>(bmp[at]) |
                                   static_cast<unsigned char>(bmp[at + 1]) << 8);
         };
         // One element at (300, 300) gives a picture narrower and lower than 300 pixels, so the
         // picture is cut to the drawing.
         EXPECT_GT(word(18), 0);  // cut to the drawing, not the whole canvas
         EXPECT_LT(word(18), 300);
         EXPECT_LT(word(22), 300);
         // PDF and SVG keep lines and text: no picture inside.
         const QByteArray pdf = save("p.pdf");
         EXPECT_TRUE(pdf.startsWith("%PDF"));
         // No image object in the PDF and no <image> in the SVG: the drawing stays as lines and
         // text.
         EXPECT_FALSE(pdf.contains("/Subtype /Image"));
         const QByteArray svg = save("p.svg");
         EXPECT_TRUE(svg.contains("<svg"));
         EXPECT_TRUE(svg.contains("<text")) << svg.left(400).toStdString();
         EXPECT_FALSE(svg.contains("<image"));
         // Printing draws the same way.
         h.questions.printFile = h.path("print.pdf");
         h.tool(kToolPrint);
         QFile printed(h.path("print.pdf"));
         ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
         const QByteArray print = printed.readAll();
         EXPECT_TRUE(print.startsWith("%PDF"));
         EXPECT_FALSE(print.contains("/Subtype /Image"));
       }},
      {"quick-run",
       [] {
         QuickRunCircuit q;
         WindowHarness& h = q.s.h;
         // The quick run uses the fake programs and shows its results in the dock at the bottom,
         // without message boxes, filing them as Csv/quick.csv.
         h.tool(kToolQuickRun);
         ResultsDock* dock = h.window().resultsDock();
         ASSERT_TRUE(dock->hasCurrent()) << dock->message().toStdString();
         EXPECT_TRUE(dock->isVisible());
         EXPECT_EQ(h.window().dockWidgetArea(dock), Qt::BottomDockWidgetArea);
         EXPECT_TRUE(h.questions.asked.empty()) << "no message boxes";
         EXPECT_TRUE(QFile::exists(h.path("Csv/quick.csv")));
         // An error: its message in the dock, its element selected.
         q.programs->translatorFails = true;
         q.programs->translatorOutput = "I1: no equation\n";
         h.tool(kMenuQuickRun);
         EXPECT_FALSE(dock->hasCurrent());
         EXPECT_TRUE(dock->message().contains("I1: no equation")) << dock->message().toStdString();
         EXPECT_TRUE(h.questions.asked.empty());
         EXPECT_TRUE(h.window().editor().selValid && h.window().editor().selIsElement);
         EXPECT_EQ(h.window().editor().selIndex, q.s.c);
         // Its compile command: the key of its own, else tcc when installed, else the run's.
         DiskFileAccess files;
         const std::string ini = h.path("kirn.ini").toStdString();
         // The command is the [Compiler] C_Command when no tcc path is given, "tcc -o temp" when
         // one is, and the [QuickRun] C_Command before both once that key exists.
         EXPECT_EQ(quickRunCompileCommand(files, ini, CompilerType::C, ""), "gcc -O2 -o temp");
         EXPECT_EQ(quickRunCompileCommand(files, ini, CompilerType::C, "/usr/bin/tcc"),
                   "tcc -o temp");
         // The section is appended, so the earlier [Compiler] entries stay in the file.
         std::ofstream(ini, std::ios::app) << "[QuickRun]\nC_Command=clang -o temp\n";
         EXPECT_EQ(quickRunCompileCommand(files, ini, CompilerType::C, "/usr/bin/tcc"),
                   "clang -o temp");
         // Set in the compiler selection's field; emptied, the automatic choice again.
         CompilerType type = CompilerType::C;
         // A typed command is stored for the quick run; an empty field gives back the automatic
         // choice, "tcc -o temp" with tcc given.
         for (const char* typed : {"tcc -g -o temp", ""}) {
           SelectCompilerDialog dialog(files, ini, &type, h.questions);
           dialog.findChild<QLineEdit*>("2670")->setText(typed);
           dialog.accept();
           EXPECT_EQ(quickRunCompileCommand(files, ini, CompilerType::C, "/usr/bin/tcc"),
                     *typed ? typed : "tcc -o temp");
         }
       }},
      {"progress",
       [] {
         QWidget owner;
         ScriptedQuestions questions;
         FakePrograms runner;
         RunProgress progress(&owner, questions, runner, {});
         // At the simulate step the bar has maximum 0, a busy bar with no value.
         progress.stepStarted(RunStep::Simulate);
         QProgressDialog* dialog = progress.dialog();
         ASSERT_NE(dialog, nullptr);
         EXPECT_EQ(dialog->maximum(), 0);  // a busy bar until the program says how far it is
         // An estimate started at 0 and updated with {0.5, 0, 1} and 10 sets the value to 50 and a
         // label showing 50 % and the quoted remaining time.
         ProgressEstimate estimate(0);
         estimate.update({0.5, 0, 1}, 10);
         progress.simulationProgress(estimate);
         EXPECT_EQ(dialog->value(), 50);
         EXPECT_TRUE(dialog->labelText().contains("50 %")) << dialog->labelText().toStdString();
         EXPECT_TRUE(dialog->labelText().contains("残り約 10 秒"))
             << dialog->labelText().toStdString();
       }},
      {"tuning",
       [] {
         // Beside the quick run's results; a kept run stays under the next.
         QuickRunCircuit q;
         // A first quick run, kept with the "保持" button, stays in the plot beside the next run,
         // making two runs.
         q.s.h.tool(kToolQuickRun);
         ResultsDock* dock = q.s.h.window().resultsDock();
         ASSERT_TRUE(dock->hasCurrent()) << dock->message().toStdString();
         EXPECT_NE(dock->findChild<TuningPanel*>(), nullptr);
         QPushButton* keep = nullptr;
         for (QPushButton* b : dock->findChildren<QPushButton*>())
           if (b->text() == "保持") keep = b;
         ASSERT_NE(keep, nullptr);
         keep->click();
         q.s.h.tool(kToolQuickRun);
         EXPECT_EQ(dock->plot().runs().size(), 2u);
         // A slider runs the program alone; 適用 writes the value into the model, undoably.
         QTemporaryDir program;
         std::ofstream(program.filePath("temp").toStdString()) << "";
         // temp.PAR names one parameter, V0, with the value 1.200000e+01, that is 12.
         std::ofstream(program.filePath("temp.PAR").toStdString())
             << "PA   1   1.200000e+01 V0    :V              supply voltage\nEND\n";
         DiskFileAccess disk;
         ModelDocument document(disk);
         std::string err;
         ASSERT_TRUE(document.open(std::string(KIRN_EXAMPLES_DIR) + "/kie/dcmotor.KIE", &err))
             << err;
         FakePrograms runner;
         TuningPanel panel(runner, document);
         ASSERT_TRUE(panel.load(program.path(), QString(), CompilerType::C));
         ASSERT_EQ(panel.rows(), 1);
         // The slider's range is 1.2 to 120, one tenth and ten times the value 12.
         EXPECT_EQ(panel.low(0), 1.2);
         EXPECT_EQ(panel.high(0), 120);
         // Setting the slider to 24 starts the program "temp" once, with no translator or
         // compiler.
         panel.slider(0)->setValue(TuningPanel::sliderPosition(24, 1.2, 120, true));
         ASSERT_EQ(runner.commands.size(), 1u);
         EXPECT_EQ(fs::path(runner.commands[0].argv[0]).filename(), "temp");
         // Returns the value text of the first element whose parameter names contain V0, or
         // "(none)" if there is none.
         const auto supply = [&document] {
           for (int i = 0; i < document.model().elementCount; ++i) {
             if (document.model().elements[i].parName.str().find("V0") != std::string::npos)
               return document.model().elements[i].parValue.str();
           }
           return std::string("(none)");
         };
         EXPECT_EQ(supply(), "12.0");
         // Apply writes a value containing 24 into the model; undo on the document restores
         // "12.0".
         EXPECT_TRUE(panel.apply());
         EXPECT_NE(supply().find("24"), std::string::npos) << supply();
         EXPECT_TRUE(document.undo());
         EXPECT_EQ(supply(), "12.0");
       }},
      {"foreign-calls",
       [] {
         QTemporaryDir trusted;
         const std::string trustFile = trusted.filePath("trusted").toStdString();
         // Gives a prepare step that makes element 0's equation also call the given C function,
         // with E0_1 as its parameter.
         const auto calling = [](const char* call) {
           return [call](BondGraphModel& m, FakePrograms&) {
             std::string err;
             ASSERT_TRUE(m.setElementTexts(0, std::string("E1=E0_1;\r\n") + call, "E0_1", "1.0", "",
                                           "", &err))
                 << err;
           };
         };
         // No, Yes, the same code again, other code.
         const struct {
           Answer answer;
           const char* call;
           bool asked, ran;
         } steps[] = {{Answer::No, "fflush(NULL);", true, false},
                      {Answer::Yes, "fflush(NULL);", true, true},
                      {Answer::Ok, "fflush(NULL);", false, true},
                      {Answer::No, "fflush(stdout);", true, false}};
         // The steps share trustFile: No leaves the code unaccepted, Yes accepts it, the same code
         // then runs without the question, and other code asks again.
         for (const auto& step : steps) {
           SCOPED_TRACE(step.call);
           QTemporaryDir work;
           ScriptedQuestions questions;
           // The first answer is for the question when it is asked; the two Ok answers are for the
           // messages that follow.
           questions.answers = {step.answer, Answer::Ok, Answer::Ok};
           const FakeRun run = runWithFakePrograms(work, questions, calling(step.call), trustFile);
           ASSERT_FALSE(questions.asked.empty());
           EXPECT_EQ(questions.asked[0].caption == "モデルの確認", step.asked)
               << questions.asked[0].caption.toStdString();
           if (step.asked) {
             EXPECT_TRUE(questions.asked[0].text.contains("fflush"))
                 << questions.asked[0].text.toStdString();
           }
           EXPECT_EQ(run.ran, step.ran);
           // A refused run starts no program at all.
           EXPECT_EQ(run.commands.isEmpty(), !step.ran);
         }
       }},
      {"language",
       [] {
         // The language choice is saved under the user's configuration folder, so XDG_CONFIG_HOME
         // is pointed at a temporary folder and restored afterwards.
         QTemporaryDir config;
         const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
         qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
         WindowHarness h;
         QMenu* languages = nullptr;
         for (QAction* m : h.window().menuBar()->actions())
           if (m->text() == "言語 / Language") languages = m->menu();
         ASSERT_NE(languages, nullptr);
         // Triggers the named entry of the language menu, then delivers the posted LanguageChange
         // events so the window retranslates before the next read.
         const auto choose = [languages](const char* entry) {
           for (QAction* a : languages->actions())
             if (a->text() == entry) a->trigger();
           QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
         };
         choose("English");
         const QString english =
             h.window().action(kMenuNew)->text() + h.window().action(kToolNew)->text();
         // A help window made while English is chosen opens the English contents.
         const QString help = HelpWindow(nullptr).browser()->toPlainText();
         choose("日本語");
         if (oldConfig.isNull())
           qunsetenv("XDG_CONFIG_HOME");
         else
           qputenv("XDG_CONFIG_HOME", oldConfig);
         // The ranges are hiragana and katakana and the common CJK ideographs, so the English menu
         // texts must hold no Japanese characters.
         EXPECT_FALSE(
             english.contains(QRegularExpression("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")))
             << english.toStdString();
         EXPECT_TRUE(help.contains("Drawing a model"));  // the help follows the language
         // After choosing Japanese again the menu text, with its mnemonic, is the Japanese one.
         EXPECT_EQ(h.window().action(kMenuNew)->text(), "新規作成(&N)");
       }},
  };
  return table;
}

// ---- the tests

TEST(Help, BothLanguagesHaveTheSamePagesMarksAndLinks) {
  // Both languages must have the same page names, and each listed page must be among them.
  const QStringList ja = pages("ja");
  EXPECT_EQ(ja.join(' ').toStdString(), pages("en").join(' ').toStdString());
  for (const char* page : {"index.html", "dcmotor.html", "c.html", "i.html", "r.html", "se.html",
                           "sf.html", "tf.html", "gy.html", "junction0.html", "junction1.html"}) {
    EXPECT_TRUE(ja.contains(page)) << page;
  }
  for (const QString& page : ja) {
    SCOPED_TRACE(page.toStdString());
    const QString jaText = readPage("ja", page);
    const QString enText = readPage("en", page);
    // Marks are compared page by page: the program's own names by kind and count, the rest by
    // text.
    EXPECT_EQ(sharedMarks(jaText).join('\n').toStdString(),
              sharedMarks(enText).join('\n').toStdString());
    for (const auto& [language, html] :
         {std::pair{QString("ja"), jaText}, {QString("en"), enText}}) {
      // A target containing ":" does not match, so external links with a scheme are skipped; a
      // target ending in "#" is checked by its page alone, and a bare "#anchor" link has no page
      // and is skipped.
      for (const QString& link : captures(html, "href=\"([^\"#:]+)[\"#]")) {
        // The link is resolved against the language folder: "../en/index.html" on a Japanese page
        // gives "/ja/../en/index.html", cleaned to "/en/index.html", and the leading "/" is then
        // dropped.
        const QString target = QDir::cleanPath("/" + language + "/" + link).mid(1);
        EXPECT_TRUE(QFile::exists(":/help/" + target))
            << language.toStdString() << ": " << link.toStdString();
      }
    }
  }
}

TEST(Help, WindowOpensTheContentsOfItsLanguage) {
  for (const char* language : {"ja", "en"}) {
    // The window opens at the index page of its language and shows the program's version; a
    // picture of it is also saved to a file.
    HelpWindow window(nullptr, language);
    window.grab().save(QString("/tmp/kirn_help_%1.png").arg(language));
    EXPECT_EQ(window.browser()->source().toString(),
              QString("qrc:/help/") + language + "/index.html");
    EXPECT_TRUE(window.browser()->toPlainText().contains("KIRN Ver. 2.2"));
  }
  // A link leads to a page of the same language.
  HelpWindow english(nullptr, "en");
  // A relative source resolves against the current page, so the English DC motor page is shown.
  english.browser()->setSource(QUrl("dcmotor.html"));
  EXPECT_TRUE(english.browser()->toPlainText().contains("Example: the DC motor"));
  english.resize(900, 1400);
  english.grab().save("/tmp/kirn_help_en_dcmotor.png");
  // An unknown language falls back to Japanese, as does a window made without one.
  HelpWindow fallback(nullptr, "de");
  EXPECT_EQ(fallback.language(), "ja");
  EXPECT_TRUE(HelpWindow().browser()->toPlainText().contains("モデルの描き方"));
  EXPECT_TRUE(HelpWindow(nullptr, "en").browser()->toPlainText().contains("Drawing a model"));
}

// Every menu item, toolbar button, key, dialog title, control label, menu entry and message the
// help names is one the program shows.
// The pages of `language` against the windows shown in that language.
void checkNamedControls(const char* language) {
  // Sets the program's language before any window is made, so the menus, dialogs and messages
  // gathered are those of the pages checked.
  ASSERT_TRUE(setLanguage(QString(language) == "en" ? Language::English : Language::Japanese));
  QSet<QString> menus, tools, shortcuts, titles, controls, popups, messages;
  QTemporaryDir work;
  SmallCircuit s;
  WindowHarness& h = s.h;
  // The menus as they stand with nothing to undo, and with the circuit's steps to undo.
  WindowHarness fresh;
  // Two windows are read, because the undo and redo entries change their text with what there is
  // to undo.
  for (WindowHarness* w : {&fresh, &h}) {
    for (QAction* m : w->window().menuBar()->actions()) {
      for (QAction* a : m->menu()->actions())
        menus.insert(shown(m->text()) + " → " + shown(a->text()));
      for (QAction* a : m->menu()->actions()) {
        for (const QKeySequence& k : a->shortcuts())
          shortcuts.insert(k.toString(QKeySequence::PortableText));
      }
    }
  }
  // The toolbar is found by its object name; its button texts are taken as they stand.
  for (QAction* a : h.window().findChild<QToolBar*>("toolbar900")->actions()) {
    if (!a->isSeparator()) tools.insert(a->text());
  }
  // Keys the canvas handles itself: Delete deletes, any other key on a selected bond asks
  // for the initial value (both checked by the statements that name them).
  shortcuts.insert("Delete");
  shortcuts.insert("Space");

  BondGraphModel& m = h.model();
  ScriptedQuestions questions;
  DiskFileAccess files;
  CompilerType type = CompilerType::C;
  KirRunState kir;
  // Bond 1 ends at the storage element; its initial value is prepared before the dialog for it is
  // built.
  ASSERT_TRUE(m.prepareInitialValue(1));
  std::vector<std::unique_ptr<QWidget>> dialogs;
  dialogs.push_back(std::make_unique<ElementParameterDialog>(m, s.c, CompilerType::C, questions));
  dialogs.push_back(std::make_unique<StrokeSelectDialog>(m, s.junction, s.c, false));
  dialogs.push_back(std::make_unique<InitialValueDialog>(m, 1, CompilerType::C, questions));
  dialogs.push_back(std::make_unique<SelectCompilerDialog>(
      files, work.filePath("kirn.ini").toStdString(), &type, questions));
  dialogs.push_back(std::make_unique<OutputSettingDialog>(
      m, [](QWidget*) { return false; }, questions));
  dialogs.push_back(std::make_unique<TimeStepDialog>(m, CompilerType::C, questions));
  dialogs.push_back(std::make_unique<OutVariableDialog>(questions));
  dialogs.push_back(
      std::make_unique<InputExpResultDialog>(m, CompilerType::C, work.path(), questions));
  dialogs.push_back(
      std::make_unique<RunKirDialog>(kir, questions, work.path(), [](const KirRunState&) {}));
  dialogs.push_back(std::make_unique<RunLogWindow>());
  // The titles and control texts of every dialog go into the two sets.
  for (const auto& d : dialogs) collectTexts(d.get(), &titles, &controls);
  {
    // The progress dialog lives under `owner`, which is destroyed at the end of the block.
    QWidget owner;
    FakePrograms runner;
    RunProgress progress(&owner, questions, runner, {});
    progress.stepStarted(RunStep::Translate);
    collectTexts(owner.findChild<QProgressDialog*>(), &titles, &controls);
  }
  // The causality panel's title counts as a control text.
  h.tool(kMenuAutoCausality);
  controls.insert(h.window().causalityPanel()->windowTitle());
  collectTexts(h.window().resultsDock(), &titles, &controls);  // with the tuning panel in it

  h.click(h.bondMiddle(1));
  h.questions.menuChoices = {};
  h.rightClick();
  // Parentheses are removed from the popup entries, so a page may name an entry the menu shows in
  // parentheses.
  for (const QString& item : h.questions.menus.back())
    popups.insert(QString(item).remove('(').remove(')'));

  // Messages: those the run and the checks give (see the statements' checks).
  BadJunction bad;
  // The messages of a refused run on the bad junction.
  bad.h.tool(kToolRun);
  for (const auto& a : bad.h.questions.asked) messages.insert(a.caption);
  {
    std::string err;
    // Clearing I1's texts comes after the dialogs were read, so they showed the template; the
    // check then gives the equation error caption.
    ASSERT_TRUE(m.setElementTexts(s.c, "", "", "", "", "", &err)) << err;
    RunOutcome refused;
    EXPECT_FALSE(checkModelBeforeRun(m, &refused));
    messages.insert(QString::fromStdString(refused.caption));
    ScriptedQuestions runQuestions;
    // A whole fake run gives its message captions and texts; a run with foreign code, answered No,
    // gives the caption of its question.
    EXPECT_TRUE(runWithFakePrograms(work, runQuestions).ran);
    for (const auto& a : runQuestions.asked) messages << a.caption << a.text;
    ScriptedQuestions foreignQuestions;
    foreignQuestions.answers = {Answer::No};
    runWithFakePrograms(work, foreignQuestions, [](BondGraphModel& model, FakePrograms&) {
      std::string err;
      EXPECT_TRUE(model.setElementTexts(0, "fflush(NULL);", "", "", "", "", &err)) << err;
    });
    for (const auto& a : foreignQuestions.asked) messages << a.caption;
  }

  // ini marks are compared with this fixed list, whose keys the ini and quick-run checks read
  // back.
  const QSet<QString> iniKeys = {
      "[Private] Mode=Advance", "[Directory] Data",    "[Compiler] Type", "[Compiler] C_Command",
      "[Compiler] F_Command",   "[QuickRun] C_Command"};  // checks "ini", "quick-run"
  const std::pair<const char*, const QSet<QString>*> classes[] = {
      {"menu", &menus},   {"tool", &tools},       {"dialog", &titles}, {"control", &controls},
      {"popup", &popups}, {"message", &messages}, {"ini", &iniKeys}};
  {
    // On each page, each mark of a class must be in the matching set, each key a shortcut or
    // canvas key, and each file mark a file under the examples folder once "examples/" is removed.
    for (const QString& page : pages(language)) {
      SCOPED_TRACE(std::string(language) + "/" + page.toStdString());
      const QString html = readPage(language, page);
      for (const auto& [cls, known] : classes) {
        for (const QString& name : spans(html, cls))
          EXPECT_TRUE(known->contains(name)) << cls << ": " << name.toStdString();
      }
      for (const QString& key : keys(html))
        EXPECT_TRUE(shortcuts.contains(key)) << "key: " << key.toStdString();
      for (const QString& file : spans(html, "file")) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(KIRN_EXAMPLES_DIR) /
                                        QString(file).remove("examples/").toStdString()))
            << file.toStdString();
      }
    }
  }
}

TEST(Help, NamedControlsAreTheProgramsOwn) {
  // QSettings writes go to a temporary folder so the language choice leaves the user's settings
  // alone; Japanese is set again at the end for the tests that follow.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    checkNamedControls(language);
  }
  setLanguage(Language::Japanese);
}

// The messages quoted as such must be the ones the run gives: checked through a run.
TEST(Help, StatementsAboutBehaviourHold) {
  // Ids from both languages are gathered into a set, so each check runs once however many pages
  // use it.
  QSet<QString> used;
  for (const char* language : {"ja", "en"}) {
    for (const QString& page : pages(language)) {
      for (const QString& id : checks(readPage(language, page))) used.insert(id);
    }
  }
  const auto& table = behaviourChecks();
  for (const QString& id : used) {
    SCOPED_TRACE(id.toStdString());
    const auto check = table.find(id);
    // A missing id stops the test at once; after the used checks run, each table entry must be
    // used by some page.
    ASSERT_NE(check, table.end()) << "no check for the statement";
    check->second();
  }
  for (const auto& [id, check] : table)
    EXPECT_TRUE(used.contains(id)) << "check without a statement: " << id.toStdString();
}

// Each element page shows the law's template a new element of that kind starts with, in both
// languages of the translators, and the stroke rule of a bond drawn to or from it.
TEST(Help, ElementPagesShowTemplatesAndStrokeRules) {
  const struct {
    const char* page;
    K kind;
  } kinds[] = {{"c.html", K::C},
               {"i.html", K::I},
               {"r.html", K::R},
               {"se.html", K::SE},
               {"sf.html", K::SF},
               {"tf.html", K::TF},
               {"gy.html", K::GY},
               {"junction0.html", K::ZeroJunction},
               {"junction1.html", K::OneJunction}};
  for (const auto& k : kinds) {
    for (const char* language : {"ja", "en"}) {
      SCOPED_TRACE(std::string(language) + "/" + k.page);
      const QString html = readPage(language, k.page);
      // Each element page names exactly one tool, the kind's label.
      EXPECT_EQ(spans(html, "tool"), QStringList{QString::fromUtf8(kindInfo(k.kind).label.data(),
                                                                   kindInfo(k.kind).label.size())});
      // The parameter, value and comment marks are compared for both translators, so a page only
      // passes when the template's parameter texts are the same in C and Fortran.
      for (CompilerType type : {CompilerType::C, CompilerType::Fortran}) {
        const ElementTexts t = elementTemplate(k.kind, 1, type);
        const QStringList shownTemplate =
            captures(html, QString("<pre class=\"template\" data-translator=\"%1\">(.*?)</pre>")
                               .arg(type == CompilerType::C ? "C" : "Fortran"));
        // Junction pages show no template and skip the other template marks.
        if (isJunction(k.kind)) {
          EXPECT_TRUE(shownTemplate.isEmpty());
          continue;
        }
        ASSERT_EQ(shownTemplate.size(), 1);
        EXPECT_EQ(shownTemplate[0].toStdString(),
                  QString::fromStdString(t.equation).replace("\r\n", "\n").toStdString());
        EXPECT_EQ(spans(html, "parameter"), QStringList{QString::fromStdString(t.parName)});
        EXPECT_EQ(spans(html, "value"), QStringList{QString::fromStdString(t.parValue)});
        EXPECT_EQ(spans(html, "comment"), QStringList{QString::fromStdString(t.parComment)});
      }
      // The page's one rule: "ask" means a bond asks for its stroke, "near" that the stroke is put
      // at the element without asking, any other value that it is put at the other end without
      // asking.
      const QStringList rule = captures(html, "data-stroke=\"([^\"]+)\"");
      ASSERT_EQ(rule.size(), 1);
      // Draw a bond to and from the element, its other end a junction (for a junction page,
      // one of the other kind).
      for (bool elementIsHead : {true, false}) {
        WindowHarness h;
        // The other end is a 1-junction, or a 0-junction on the 1-junction page.
        const K other = k.kind == K::OneJunction ? K::ZeroJunction : K::OneJunction;
        const int e = h.place(k.kind, {300, 300});
        const int j = h.place(other, {600, 300});
        // If the stroke is asked for, the answer false is given.
        h.dialogs.strokeAnswer = false;
        if (elementIsHead) {
          h.bond(j, e);
        } else {
          h.bond(e, j);
        }
        ASSERT_EQ(h.model().bondCount, 1);
        const bool asked = !h.dialogs.strokesAsked.empty();
        // When the element is the head, the stroke is at it if it is at the head; when it is the
        // tail, if it is not at the head.
        const bool strokeAtElement = h.model().bonds[0].strokeAtHead == elementIsHead;
        if (rule[0] == "ask") {
          EXPECT_TRUE(asked);
        } else {
          EXPECT_FALSE(asked);
          EXPECT_EQ(strokeAtElement, rule[0] == "near") << rule[0].toStdString();
        }
      }
    }
  }
}

// The DC motor walk-through is the example circuit: its elements, equations and parameters,
// its bonds in order with the causality answers, initial values, conditions and outputs.
TEST(Help, DcMotorWalkThroughIsTheExampleCircuit) {
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    const QString html = readPage(language, "dcmotor.html");
    // Each <tr class="part"> is one part of the circuit, in the order of kDcMotorCircuit.parts.
    const QStringList rawRows = [&html] {
      QStringList out;
      auto it = QRegularExpression("<tr class=\"part\">(.*?)</tr>",
                                   QRegularExpression::DotMatchesEverythingOption)
                    .globalMatch(html);
      while (it.hasNext()) out << it.next().captured(1);
      return out;
    }();
    ASSERT_EQ(rawRows.size(), static_cast<qsizetype>(kDcMotorCircuit.parts.size()));
    QStringList names;
    for (qsizetype i = 0; i < rawRows.size(); ++i) {
      const CircuitPart& p = kDcMotorCircuit.parts[i];
      const QString& row = rawRows[i];
      // The names of the table are collected so the bond table can be matched against part
      // indices.
      names << captures(row, "<td class=\"name\">(.*?)</td>").value(0);
      EXPECT_EQ(spans(row, "tool").value(0),
                QString::fromUtf8(kindInfo(p.kind).label.data(), kindInfo(p.kind).label.size()));
      EXPECT_EQ(captures(row, "<pre class=\"equation\">(.*?)</pre>").value(0),
                QString(p.equation).replace("\r\n", "\n"));
      EXPECT_EQ(captures(row, "<td class=\"par\">(.*?)</td>").value(0), QString(p.name));
      EXPECT_EQ(captures(row, "<td class=\"val\">(.*?)</td>").value(0), QString(p.value));
      EXPECT_EQ(captures(row, "<td class=\"unit\">(.*?)</td>").value(0), QString(p.unit));
      EXPECT_EQ(captures(row, "<td class=\"com\">(.*?)</td>").value(0), QString(p.comment));
    }
    // The same motor's parameters in the example description (which joins TF1 to R3 directly).
    std::ifstream kir(fs::path(KIRN_EXAMPLES_DIR) / "dcmotor.KIR", std::ios::binary);
    const QString example =
        QString::fromStdString(std::string(std::istreambuf_iterator<char>(kir), {}));
    for (const CircuitPart& p : kDcMotorCircuit.parts) {
      if (*p.name == '\0') continue;
      // Each named part needs a line "PA: <name>", one or more spaces, its value and a space in
      // the example description; the value is escaped since it contains "." and may contain other
      // special characters.
      const QRegularExpression line(
          QString("PA: %1 +%2 ").arg(p.name, QRegularExpression::escape(p.value)));
      EXPECT_TRUE(example.contains(line)) << p.name;
    }
    // The bond tables: the from, to and stroke lists must each have one entry per bond of the
    // circuit.
    const QStringList from = captures(html, "<td class=\"from\">(.*?)</td>");
    const QStringList to = captures(html, "<td class=\"to\">(.*?)</td>");
    const QStringList stroke = captures(html, "data-stroke=\"([^\"]+)\"");
    ASSERT_EQ(from.size(), static_cast<qsizetype>(kDcMotorCircuit.bonds.size()));
    ASSERT_EQ(to.size(), from.size());
    ASSERT_EQ(stroke.size(), from.size());
    // Drawn as the table says, the bonds ask exactly where it says so.
    WindowHarness h;
    for (const CircuitPart& p : kDcMotorCircuit.parts) ASSERT_GE(h.place(p.kind, {p.x, p.y}), 0);
    for (qsizetype k = 0; k < from.size(); ++k) {
      const CircuitBond& b = kDcMotorCircuit.bonds[k];
      // The table's names are turned back into part indices, which must be the circuit's bond
      // ends.
      EXPECT_EQ(names.indexOf(from[k]), b.from) << "bond " << k + 1;
      EXPECT_EQ(names.indexOf(to[k]), b.to) << "bond " << k + 1;
      const std::size_t asked = h.dialogs.strokesAsked.size();
      // "head" answers true; "auto" must not ask at all; any other entry must ask and match the
      // circuit's stroke end.
      h.dialogs.strokeAnswer = stroke[k] == "head";
      h.bond(b.from, b.to);
      ASSERT_EQ(h.model().bondCount, k + 1);
      EXPECT_EQ(h.dialogs.strokesAsked.size() > asked, stroke[k] != "auto") << "bond " << k + 1;
      if (stroke[k] != "auto") {
        EXPECT_EQ(stroke[k] == "head", b.strokeAtHead) << "bond " << k + 1;
      }
    }
    QStringList initial;
    for (int bond : kDcMotorCircuit.initialValues) initial << QString::number(bond);
    // The initial value, end time, step, points and outputs marks must match the circuit; outputs
    // are written as "<kind> <bond>".
    EXPECT_EQ(spans(html, "initial"), initial);
    EXPECT_DOUBLE_EQ(spans(html, "end").value(0).toDouble(),
                     QString(kDcMotorCircuit.endTime).toDouble());
    EXPECT_DOUBLE_EQ(spans(html, "step").value(0).toDouble(),
                     QString(kDcMotorCircuit.timeStep).toDouble());
    EXPECT_EQ(spans(html, "points").value(0), QString(kDcMotorCircuit.points));
    QStringList outputs;
    for (const auto& [kind, bond] : kDcMotorCircuit.outputs) outputs << QString(kind) + " " + bond;
    EXPECT_EQ(spans(html, "output"), outputs);
  }
}

#ifdef KIRN_TRANSLATOR_DIR
// The values the walk-through promises at the last time are those of the drawn DC motor run
// with the real translator, compiler and integrator.
TEST(Help, DcMotorRunEndsAtTheQuotedValues) {
  // Runs the drawn DC motor through the real translator, compiler and integrator, then checks the
  // results table and the final values the help quotes.
  QTemporaryDir work;
  const std::string folder = work.path().toStdString();
  std::ofstream(fs::path(folder) / "kirn.ini") << "[Compiler]\nType=0\nC_Command=gcc -O2 -o temp\n";
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kDcMotorCircuit));
  ScriptedQuestions questions;
  WindowRun run(questions);
  run.programFolder = KIRN_TRANSLATOR_DIR;
  run.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
  DiskFileAccess files;
  WorkbenchState state;
  state.settings = initializeSettings(files, folder);
  state.compilerType = CompilerType::C;
  ASSERT_TRUE(run.runDrawnModel(nullptr, h.model(), state, [](QWidget*, std::string* name) {
    *name = "dcmotor";
    return true;
  }));
  ASSERT_EQ(run.lastOutcome().status, RunStatus::Finished) << run.lastOutcome().message;
  QFile csv(QString::fromStdString(folder + "/Csv/dcmotor.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // Trimming drops surrounding whitespace, so a final newline leaves no empty last row.
  const QStringList lines = QString::fromUtf8(csv.readAll()).trimmed().split('\n');
  ASSERT_GE(lines.size(), 2);
  const QStringList header = lines.first().trimmed().split(',');
  EXPECT_EQ(header, QStringList({"T", "FL3", "FL6", "FL9", "EN2"}));
  const QStringList last = lines.last().trimmed().split(',');
  // The current peaks early and falls; the speeds have settled well before the end.
  double peakCurrent = 0;
  // Row 0 is the header, so column 1 of every data row is scanned for the peak current.
  for (qsizetype i = 1; i < lines.size(); ++i)
    peakCurrent = std::max(peakCurrent, lines[i].split(',').value(1).toDouble());
  EXPECT_GT(peakCurrent, 2 * last.value(1).toDouble());
  // The row eight tenths into the file: for 1001 lines, row 800.
  const QStringList late = lines[lines.size() * 8 / 10].trimmed().split(',');
  for (int column : {2, 3})
    EXPECT_NEAR(late.value(column).toDouble(), last.value(column).toDouble(),
                0.01 * last.value(column).toDouble());
  for (const char* language : {"ja", "en"}) {
    const QString html = readPage(language, "dcmotor.html");
    auto it = QRegularExpression("<span class=\"final\" data-output=\"([A-Z0-9]+)\">([^<]+)</span>")
                  .globalMatch(html);
    int quoted = 0;
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      // Each quoted value names its column by the output's header name, such as "FL3".
      const qsizetype column = header.indexOf(m.captured(1));
      ASSERT_GE(column, 0) << m.captured(1).toStdString();
      const double value = last.value(column).toDouble();
      // The help rounds to three figures.
      EXPECT_NEAR(value, m.captured(2).toDouble(), 0.005 * std::abs(value))
          << m.captured(1).toStdString();
      ++quoted;
    }
    // Exactly three final values must be quoted per language.
    EXPECT_EQ(quoted, 3) << language;
  }
}
#endif  // KIRN_TRANSLATOR_DIR

}  // namespace
