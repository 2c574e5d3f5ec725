// The viewer window on Qt's offscreen platform: the worked example drawn in every form and
// compared with reference images, glyph placement in pixels, the start-up failures, scrolling,
// the report commands and the files the viewer leaves in its folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "equation_window.h"
#include "painter_surface.h"
#include "tarnis.h"

namespace fs = std::filesystem;

namespace {

// The read's result is ignored, so a file that cannot be read gives the string as readFile left
// it, which starts empty.
std::string readAll(const fs::path& path) {
  std::string contents;
  DiskFileAccess().readFile(path.string(), &contents);
  return contents;
}

// Binary mode keeps the "\n" line ends exactly as written.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Answers the window's questions and remembers the messages.
class FakePrompts : public ViewerPrompts {
 public:
  // Records whether the message had a visible owner, so start-up failures can be shown to come
  // before the window appears.
  void message(QWidget* owner, const QString& caption, const QString& text) override {
    ownerVisible = owner && owner->isVisible();
    messages.push_back(caption + "|" + text);
  }
  // Returns whatever the test set; an empty answer stands for a cancelled dialog.
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return answer;
  }

  std::vector<QString> messages;
  QString answer;
  bool ownerVisible = false;
};

#ifdef CKIRN3_PATH
// Only builds that define CKIRN3_PATH can run the translator; the others skip every test that
// needs it.
constexpr bool kHaveTranslator = true;
#else
constexpr bool kHaveTranslator = false;
#endif

// A fresh working folder; with a model, the translator has run in it.
class Folder {
 public:
  // mkdtemp fills in the X's and creates the folder.
  Folder() {
    char name[] = "/tmp/kirn-tarnis-XXXXXX";
    path = mkdtemp(name);
  }
  ~Folder() { fs::remove_all(path); }
  // Copies the model in as temp.KIR and runs the translator inside the folder with its output in
  // listing.txt; true only when it exits with 0.
  bool translate(const std::string& model) {
#ifdef CKIRN3_PATH
    fs::copy_file(fs::path(MODEL_DIR) / model, path / "temp.KIR");
    std::string command = "cd '" + path.string() + "' && '" CKIRN3_PATH "' > listing.txt 2>&1";
    return std::system(command.c_str()) == 0;
#else
    (void)model;
    return false;
#endif
  }
  // The tests write two lines here; the second is the display mode.
  void settings(const std::string& text) { writeFile(path / "TarnisIni.txt", text); }
  // Writes the translator's outputs by hand, so a test using this needs no translator.
  void translation(const std::string& source, const std::string& sysvar) {
    writeFile(path / "temp.c", source);
    writeFile(path / "sysvar.txt", sysvar);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(path))
      out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path path;
};

// Runs ckirn3 on a model from viewer/equations/tests in the folder; a build without the
// translator skips the test.
#define TRANSLATE_OR_SKIP(folder, model)                                              \
  do {                                                                                \
    if (!kHaveTranslator) GTEST_SKIP() << "ckirn3 is not part of this build";         \
    ASSERT_TRUE((folder).translate(model)) << readAll((folder).path / "listing.txt"); \
  } while (false)

// The window on a folder, with its answers.
struct Viewer {
  // Members are initialised in declaration order, so files and prompts exist before the window
  // that keeps references to them.
  explicit Viewer(const Folder& folder) : files(folder.path.string()), window(files, prompts) {}
  DiskFileAccess files;
  FakePrompts prompts;
  EquationWindow window;
};

// Shows the window and lets it paint until the canvas is on screen.
void showAndPaint(EquationWindow& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // A few event rounds let the first paint render the canvas and a later one copy it to the
  // viewport.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QImage viewportImage(EquationWindow& window) {
  // Pending paints run first; the grab is converted to RGB32 so it compares with the canvas.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool allWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    }
  }
  return true;
}

// Compares with the reference image; KIRN_UPDATE_GOLDEN=1 writes it instead (look at it first).
void expectGolden(const QImage& actual, const QString& name) {
  QString path = QStringLiteral(GOLDEN_DIR "/") + name;
  // With KIRN_UPDATE_GOLDEN set to any value, the drawn image becomes the reference and nothing is
  // compared.
  if (std::getenv("KIRN_UPDATE_GOLDEN")) {
    ASSERT_TRUE(actual.save(path));
    return;
  }
  QImage expected(path);
  ASSERT_FALSE(expected.isNull()) << "missing " << path.toStdString();
  // Both sides are converted to RGB32 so that a difference of format alone is no mismatch.
  QImage got = actual.convertToFormat(QImage::Format_RGB32);
  bool same =
      got.size() == expected.size() && got == expected.convertToFormat(QImage::Format_RGB32);
  // A mismatch leaves the drawn image in /tmp under the same name.
  if (!same) got.save(QStringLiteral("/tmp/") + name);
  EXPECT_TRUE(same) << name.toStdString() << " differs; the drawn canvas is in /tmp/"
                    << name.toStdString();
}

// Records every surface call in order instead of drawing: glyph or character, the id or character
// code, and the position.
class Recorder : public Surface {
 public:
  void drawGlyph(int id, int x, int y) override { calls.push_back({true, id, x, y}); }
  void printChar(char c, int x, int y) override { calls.push_back({false, c, x, y}); }
  struct Call {
    bool glyph;
    int what;
    int x;
    int y;
  };
  std::vector<Call> calls;
};

}  // namespace

TEST(TarnisWindow, WorkedExampleInModes0To3MatchesReferenceImages) {
  // Each mode gets its own fresh folder and translation, since a run removes the files it has
  // read.
  for (int mode = 0; mode <= 3; ++mode) {
    Folder folder;
    TRANSLATE_OR_SKIP(folder, "series_rc.KIR");
    folder.settings("0\n" + std::to_string(mode) + "\n");
    Viewer viewer(folder);
    EquationWindow& window = viewer.window;
    ASSERT_TRUE(window.start());
    EXPECT_FALSE(window.drawn());
    showAndPaint(window);
    ASSERT_TRUE(window.drawn());
    // The line position is 20 with nothing drawn and each drawn equation adds 70, so the one
    // equation gives 90.
    EXPECT_EQ(window.canvas().height(), 90);
    expectGolden(window.canvas(), QStringLiteral("rc_mode%1.png").arg(mode));
    // The window shows the canvas from its top-left corner.
    QImage shown = viewportImage(window);
    // Both scroll bars start at 0, so the viewport's top-left corner must equal the whole canvas.
    EXPECT_EQ(shown.copy(0, 0, window.canvas().width(), 90), window.canvas());
    EXPECT_TRUE(viewer.prompts.messages.empty());
  }
}

TEST(TarnisWindow, GlyphsOfTheIntegralFormLandWhereTheTableSays) {
  const std::string markup = "f2=R1E1t-R1C1$f2d";
  Recorder recorder;
  // The returned end 291 equals the canvas width of the worked example in mode 0.
  int end = renderString(recorder, markup, 30, 100, 100);
  EXPECT_EQ(end, 291);
  // The positions of the worked example: f, "2", "=", R, "1", E, "1", (t), minus, ...
  const std::vector<std::tuple<bool, int, int, int>> first = {
      {true, 122, 30, 120},   {false, '2', 40, 126}, {true, 113, 57, 127},
      {true, 106, 82, 120},   {false, '1', 98, 126}, {true, 102, 108, 120},
      {false, '1', 123, 126}, {true, 117, 133, 118}, {true, 115, 158, 128}};
  // Only the first nine calls are compared with the table; the pixel check below covers the rest.
  for (size_t i = 0; i < first.size(); ++i) {
    const Recorder::Call& c = recorder.calls[i];
    EXPECT_EQ(std::make_tuple(c.glyph, c.what, c.x, c.y), first[i]) << "call " << i;
  }

  // Drawn on a QPainter, every glyph's bitmap is in the image at its place, except where a
  // later glyph or character covers it.
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The scope ends the painter before the image is read.
    QPainter painter(&image);
    PainterSurface surface(painter);
    renderString(surface, markup, 30, 100, 100);
  }
  // Each call's rectangle: a glyph covers its bitmap's size, a character an assumed 8-pixel cell
  // as high as the text font.
  const int textHeight = QFontMetrics(PainterSurface::textFont()).height();
  std::vector<QRect> covered;
  for (const Recorder::Call& c : recorder.calls) {
    covered.push_back(c.glyph ? QRect(QPoint(c.x, c.y), PainterSurface::glyph(c.what).size())
                              : QRect(c.x, c.y, 8, textHeight));
  }
  int checked = 0;
  for (size_t i = 0; i < recorder.calls.size(); ++i) {
    const Recorder::Call& c = recorder.calls[i];
    if (!c.glyph) continue;
    QImage glyph = PainterSurface::glyph(c.what).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(glyph.isNull()) << c.what;
    for (int y = 0; y < glyph.height(); ++y) {
      for (int x = 0; x < glyph.width(); ++x) {
        QPoint at(c.x + x, c.y + y);
        // A pixel inside any later call's rectangle may have been overdrawn, so only pixels that
        // nothing later covers are compared.
        bool later = std::any_of(covered.begin() + i + 1, covered.end(),
                                 [&](const QRect& r) { return r.contains(at); });
        if (later) continue;
        // Glyphs are copied opaque, so an uncovered pixel must equal the bitmap's pixel exactly,
        // white ones included.
        ASSERT_EQ(image.pixel(at), glyph.pixel(x, y))
            << "glyph " << c.what << " at " << x << "," << y;
        ++checked;
      }
    }
  }
  // The count keeps the check from passing while comparing almost nothing.
  EXPECT_GT(checked, 2000);
}

TEST(TarnisWindow, GlyphBitmapsHaveTheirSizes) {
  // Each entry is a glyph id with its bitmap's width and height.
  const std::tuple<int, int, int> sizes[] = {
      {101, 20, 16}, {102, 16, 16}, {103, 16, 16}, {104, 32, 16}, {105, 21, 16}, {106, 23, 16},
      {107, 37, 16}, {109, 9, 10},  {110, 6, 22},  {111, 5, 22},  {113, 15, 5},  {114, 14, 14},
      {115, 14, 2},  {116, 9, 58},  {117, 20, 22}, {120, 11, 39}, {121, 10, 11}, {122, 11, 20},
      {123, 18, 16}, {124, 11, 15}, {127, 3, 3},   {128, 8, 3},   {129, 13, 3},  {130, 18, 3},
      {131, 11, 11}, {132, 12, 2},  {133, 9, 15},  {134, 19, 16}, {135, 18, 11}, {136, 15, 16},
      {137, 18, 16}, {138, 7, 15},  {139, 10, 11}, {140, 11, 16},
  };
  for (const auto& [id, w, h] : sizes) {
    QImage g = PainterSurface::glyph(id);
    EXPECT_EQ(g.size(), QSize(w, h)) << id;
    EXPECT_FALSE(allWhite(g.convertToFormat(QImage::Format_RGB32))) << id;
  }
  // The tall slash is drawn in rows 19 to 39 only.
  QImage slash = PainterSurface::glyph(116).convertToFormat(QImage::Format_RGB32);
  // The slash bitmap is 58 rows high; rows 0 to 18 and 40 to 57 must be blank.
  EXPECT_TRUE(allWhite(slash.copy(0, 0, 9, 19)));
  EXPECT_TRUE(allWhite(slash.copy(0, 40, 9, 18)));
  EXPECT_TRUE(PainterSurface::glyph(999).isNull());
}

TEST(TarnisWindow, StartupFailuresShowTheirMessageAndEndWithExitCode0) {
  struct Case {
    const char* settings;  // nullptr: no "TarnisIni.txt"
    bool source;
    bool sysvar;
    const char* message;
    std::vector<std::string> left;
  };
  // Each case leaves out one input or writes a different first settings line; the message is
  // caption and text joined by "|", and left is what stays in the folder, where KIR_ERROR,
  // temp.KIR and temp.PAR never remain.
  const Case cases[] = {
      {nullptr,
       true,
       true,
       "Rewrite::rewriteEqu|初期化ファイルが開けませんでした",
       {"sysvar.txt", "temp.c"}},
      {"0\n0\n",
       false,
       true,
       "Rewrite::initEquation|tempファイルが開けませんでした",
       {"sysvar.txt"}},
      {"7\n0\n",
       true,
       true,
       "Rewrite::initEquation|tempファイルが開けませんでした",
       {"sysvar.txt", "temp.c"}},
      {"0\n0\n", true, false, "Rewrite::initSysVar|sysvar.txtが開けませんでした", {}},
  };
  for (const Case& c : cases) {
    Folder folder;
    if (c.settings) folder.settings(c.settings);
    if (c.source) writeFile(folder.path / "temp.c", "FUNC\nFUNC{\n DX[0]=E1();\n}\n");
    if (c.sysvar) writeFile(folder.path / "sysvar.txt", "X[0] f2_C1\n");
    // These are written in every case to show which of them a failed start still removes.
    for (const char* name : {"KIR_ERROR", "temp.KIR", "temp.PAR"})
      writeFile(folder.path / name, "");
    DiskFileAccess files(folder.path.string());
    FakePrompts prompts;
    EXPECT_EQ(runTarnis(files, prompts), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].toStdString(), c.message);
    // The message comes before the window is shown, so its owner, if any, is not visible.
    EXPECT_FALSE(prompts.ownerVisible);
    EXPECT_EQ(folder.names(), c.left) << c.message;
  }
}

TEST(TarnisWindow, WindowAndFilesOfANormalRun) {
  Folder folder;
  TRANSLATE_OR_SKIP(folder, "series_rc.KIR");
  folder.settings("0\n1\n");
  DiskFileAccess files(folder.path.string());
  FakePrompts prompts;
  bool checked = false;
  // The timer fires once runTarnis has entered its event loop, so the checks see the open window.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<EquationWindow*>(w);
      if (!window) continue;
      EXPECT_EQ(window->windowTitle(), "Equation - rc_study (微分方程式)");
      // As the only open viewer, the window takes the first place, 300,100, at 600 by 400.
      EXPECT_EQ(window->pos(), QPoint(300, 100));
      EXPECT_EQ(window->size(), QSize(600, 400));
      // While the window is open, what the viewer read or does not need is already gone.
      for (const char* gone : {"temp.c", "TarnisIni.txt", "KIR_ERROR", "temp.KIR", "temp.PAR"}) {
        EXPECT_FALSE(fs::exists(folder.path / gone)) << gone;
      }
      // Files of a later run are removed when the window closes.
      for (const char* later :
           {"temp.c", "temp.f", "TarnisIni.txt", "KIR_ERROR", "temp.KIR", "temp.PAR"}) {
        // temp.f is among them although it was not there before, so the removal on close does not
        // depend on what was read.
        writeFile(folder.path / later, "later");
      }
      checked = true;
      window->close();
    }
  });
  EXPECT_EQ(runTarnis(files, prompts, "rc_study"), 0);
  EXPECT_TRUE(checked);
  // Left: the translator's listing, scratch files and "sysvar.txt"; the viewer took the rest.
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"SCRATCH", "listing.txt", "proto1", "proto2", "sysvar.txt"}));
}

TEST(TarnisWindow, TitleNamesFolderAndFormAndASecondWindowOpensBeside) {
  Folder first, second;
  TRANSLATE_OR_SKIP(first, "series_rc.KIR");
  TRANSLATE_OR_SKIP(second, "series_rc.KIR");
  first.settings("0\n0\n");
  second.settings("0\n1\n");
  DiskFileAccess firstFiles(first.path.string()), secondFiles(second.path.string());
  FakePrompts prompts;
  // The first window is on the heap so that it can be destroyed mid-test and free its place.
  auto one = std::make_unique<EquationWindow>(firstFiles, prompts, "motor");
  EquationWindow two(secondFiles, prompts, "motor");
  ASSERT_TRUE(one->start());
  ASSERT_TRUE(two.start());
  EXPECT_EQ(one->windowTitle(), "Equation - motor (積分方程式)");
  EXPECT_EQ(two.windowTitle(), "Equation - motor (微分方程式)");
  EXPECT_EQ(one->pos(), QPoint(300, 100));
  // A second open window is placed 30 pixels right of and below the first.
  EXPECT_EQ(two.pos(), QPoint(330, 130));
  // The first window's place is free again once it has closed.
  one.reset();
  Folder third;
  DiskFileAccess thirdFiles(third.path.string());
  // This window is never started, so the place is taken already when the window is constructed.
  EXPECT_EQ(EquationWindow(thirdFiles, prompts).pos(), QPoint(300, 100));
  // Every mode, even one outside 0 to 3, gives some form name, and -1 gives the name of mode 0.
  for (int mode : {-1, 0, 1, 2, 3, 4, 9})
    EXPECT_FALSE(EquationWindow::formName(mode).isEmpty()) << mode;
  EXPECT_EQ(EquationWindow::formName(-1), EquationWindow::formName(0));
}

TEST(TarnisWindow, FirstPaintRendersAndTheSecondShows) {
  Folder folder;
  TRANSLATE_OR_SKIP(folder, "series_rc.KIR");
  folder.settings("0\n0\n");
  Viewer viewer(folder);
  EquationWindow& window = viewer.window;
  ASSERT_TRUE(window.start());
  // start measures 291 by 90 and clears the canvas white before any paint.
  EXPECT_EQ(window.canvas().size(), QSize(291, 90));
  EXPECT_TRUE(allWhite(window.canvas()));
  // The first paint renders the canvas but shows nothing of it; the second copies it.
  EXPECT_FALSE(window.drawn());
  // The grab makes a paint; the first one only renders into the canvas, so the viewport stays
  // white.
  QImage first = window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(window.drawn());
  EXPECT_TRUE(allWhite(first));
  EXPECT_FALSE(allWhite(window.canvas()));
  QImage second = window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(second.copy(0, 0, 291, 90), window.canvas());
}

TEST(TarnisWindow, ScrollRangesUnitsAndLimits) {
  // Twelve states of which one is undrawable; a long first equation.
  std::string source = "FUNC\nFUNC{\n DX[0]=E1()";
  // Sixty repeated terms make the first equation far wider than the window.
  for (int i = 0; i < 60; ++i) source += "-R1(1,C1(X[0]))";
  source += ";\n";
  std::string sysvar = "X[0] f2_C1\n";
  for (int i = 1; i < 12; ++i) {
    source += " DX[" + std::to_string(i) + "]=E1()-C1(X[" + std::to_string(i) + "]);\n";
    // State 5 gets an empty sysvar line, which leaves its equation undrawable.
    if (i != 5)
      sysvar += "X[" + std::to_string(i) + "] f" + std::to_string(2 * i + 2) + "_C1\n";
    else
      sysvar += "\n";
  }
  source += "}\n";
  Folder folder;
  folder.settings("0\n0\n");
  folder.translation(source, sysvar);
  Viewer viewer(folder);
  EquationWindow& window = viewer.window;
  ASSERT_TRUE(window.start());
  showAndPaint(window);

  const int width = window.view().extent.width;
  EXPECT_EQ(window.view().extent.height, 20 + 70 * 11);  // the undrawable one takes no line
  QScrollBar* h = window.horizontalScrollBar();
  QScrollBar* v = window.verticalScrollBar();
  // Horizontal units are 100 pixels, so a measured width of 1234 would give a range of 12.
  EXPECT_EQ(h->maximum(), width / 100);
  EXPECT_EQ(h->pageStep(), window.viewport()->width() / 100);
  // The range counts all 12 state equations, while the height counts only the 11 drawn lines.
  EXPECT_EQ(v->maximum(), 12);  // every state equation, drawn or not
  // A page is the number of whole units that fit the viewport: width over 100, height over 70.
  EXPECT_EQ(v->pageStep(), window.viewport()->height() / 70);

  // Scrolling right stops at the maximum itself, left at 0; the canvas moves by whole units.
  h->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(h->value(), h->pageStep());
  for (int i = 0; i < 1000; ++i) h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(h->value(), width / 100);
  h->triggerAction(QAbstractSlider::SliderPageStepSub);
  h->triggerAction(QAbstractSlider::SliderPageStepSub);
  h->setValue(2);
  v->setValue(1);
  QImage shown = viewportImage(window);
  EXPECT_EQ(shown.copy(0, 0, 300, 200), window.canvas().copy(200, 70, 300, 200));
  for (int i = 0; i < 100; ++i) v->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(v->value(), 12);
  v->triggerAction(QAbstractSlider::SliderToMinimum);
  h->triggerAction(QAbstractSlider::SliderSingleStepSub);
  h->triggerAction(QAbstractSlider::SliderSingleStepSub);
  h->triggerAction(QAbstractSlider::SliderSingleStepSub);
  // From unit 2, three single steps left stop at 0 rather than going negative.
  EXPECT_EQ(h->value(), 0);
  EXPECT_EQ(v->value(), 0);

  // A resize changes the pages, not the positions or ranges.
  h->setValue(3);
  window.resize(300, 250);
  QApplication::processEvents();
  // The resize was processed first, so the pages follow the new viewport size.
  EXPECT_EQ(h->pageStep(), window.viewport()->width() / 100);
  EXPECT_EQ(v->pageStep(), window.viewport()->height() / 70);
  EXPECT_EQ(h->value(), 3);
  EXPECT_EQ(h->maximum(), width / 100);
}

TEST(TarnisWindow, NothingDrawableLeavesAWhiteWindow) {
  Folder folder;
  folder.settings("0\n0\n");
  writeFile(folder.path / "temp.c", "FUNC\nFUNC{\n DX[0]=E1();\n DX[1]=C1(X[1]);\n}\n");
  writeFile(folder.path / "sysvar.txt", "");
  Viewer viewer(folder);
  EquationWindow& window = viewer.window;
  ASSERT_TRUE(window.start());
  showAndPaint(window);
  // Nothing drawn leaves width 0 and height at its starting 20, while the vertical range still
  // counts both states.
  EXPECT_EQ(window.view().extent.width, 0);
  EXPECT_EQ(window.view().extent.height, 20);
  EXPECT_EQ(window.verticalScrollBar()->maximum(), 2);
  EXPECT_TRUE(allWhite(viewportImage(window)));
}

TEST(TarnisWindow, HugeEquationIsCutWithANoteNotACrash) {
  std::string source = "FUNC\nFUNC{\n DX[0]=E1()";
  for (int i = 0; i < 3000; ++i) source += "-R1(1,C1(X[0]))+C2(X[0])";
  source += ";\n}\n";
  Folder folder;
  folder.settings("0\n0\n");
  folder.translation(source, "X[0] f2_C1\n");
  Viewer viewer(folder);
  EquationWindow& window = viewer.window;
  ASSERT_TRUE(window.start());
  // The measured extent stays whole; only the canvas is cut.
  EXPECT_GT(window.view().extent.width, EquationWindow::kMaxCanvasSide);
  EXPECT_TRUE(window.canvasCut());
  // 16384 by 90 is 1,474,560 pixels, under kMaxCanvasPixels of 2^25, so only the width is cut.
  EXPECT_EQ(window.canvas().width(), EquationWindow::kMaxCanvasSide);
  EXPECT_EQ(window.canvas().height(), 90);
  showAndPaint(window);
  EXPECT_TRUE(window.drawn());
  // The note is red, at the bottom of the canvas.
  QImage note = window.canvas().copy(0, 70, 600, 20);
  bool red = false;
  for (int x = 0; x < note.width() && !red; ++x) {
    for (int y = 0; y < note.height() && !red; ++y)
      red = qRed(note.pixel(x, y)) > 200 && qGreen(note.pixel(x, y)) < 100;
  }
  EXPECT_TRUE(red);
  // The scroll range still covers the whole measured width.
  EXPECT_EQ(window.horizontalScrollBar()->maximum(), window.view().extent.width / 100);
}

TEST(TarnisWindow, ReportCommandsCopyAndSave) {
  Folder folder;
  TRANSLATE_OR_SKIP(folder, "series_rc.KIR");
  folder.settings("0\n1\n");
  Viewer viewer(folder);
  EquationWindow& window = viewer.window;
  FakePrompts& prompts = viewer.prompts;
  ASSERT_TRUE(window.start());
  showAndPaint(window);
  ASSERT_EQ(window.actions().size(), 3);

  // Ctrl+C copies the LaTeX; in mode 1 the equation is written with the dotted derivative.
  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "\\[ \\dot{e}_{2}=R_{1}C_{1}E_{1}(t)-R_{1}C_{1}e_{2} \\]\n");

  prompts.answer = QString::fromStdString((folder.path / "out.tex").string());
  // Ctrl+S asks the prompts for a name and writes a LaTeX document there.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  std::string tex = readAll(folder.path / "out.tex");
  EXPECT_NE(tex.find("\\begin{document}\n\\[ \\dot{e}_{2}="), std::string::npos) << tex;

  prompts.answer = QString::fromStdString((folder.path / "out.png").string());
  // Ctrl+Shift+S saves the canvas as PNG, which must read back pixel for pixel.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QImage(prompts.answer).convertToFormat(QImage::Format_RGB32), window.canvas());

  // A cancelled dialog writes nothing; a file that cannot be written is reported.
  prompts.answer.clear();
  window.saveLatex();
  EXPECT_TRUE(prompts.messages.empty());
  prompts.answer = QString::fromStdString((folder.path / "missing" / "out.tex").string());
  // The folder does not exist, so both saves fail, each with one message.
  window.saveLatex();
  window.savePicture();
  EXPECT_EQ(prompts.messages.size(), 2u);
}
