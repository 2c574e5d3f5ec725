// The viewer's window "Equation": rewrites the state equations at start-up, renders them once
// into a memory canvas on the first paint and afterwards only copies and scrolls it. Its
// context menu copies the equations as LaTeX and saves them as ".tex" or the canvas as PNG.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

#include "equation_renderer.h"
#include "file_access.h"
#include "rewrite.h"
#include "viewer_prompts.h"
#include "window_slot.h"

class QAction;
class QMenu;

/// The working folder as the window's rewriter sees it; after freeze() nothing is deleted.
class FreezableFolder : public FileAccess {
 public:
  explicit FreezableFolder(FileAccess& files) : files_(files) {}
  bool readFile(const std::string& name, std::string* contents) override {
    return files_.readFile(name, contents);
  }
  bool writeFile(const std::string& name, std::string_view contents) override {
    return !frozen_ && files_.writeFile(name, contents);
  }
  bool removeFile(const std::string& name) override { return frozen_ || files_.removeFile(name); }
  bool exists(const std::string& name) override { return files_.exists(name); }
  std::vector<std::string> listFiles(const std::string& folder) override {
    return files_.listFiles(folder);
  }
  bool makeFolder(const std::string& folder) override {
    return !frozen_ && files_.makeFolder(folder);
  }
  void freeze() { frozen_ = true; }

 private:
  FileAccess& files_;
  bool frozen_ = false;
};

/// What the window shows: the rewriter with its display strings and the canvas measure.
struct EquationView {
  explicit EquationView(FileAccess& files) : rewrite(files) {}
  Rewrite rewrite;
  /// Canvas width (largest pen end over the drawn lines, never shrinks) and the line
  /// position after the last layout pass (the canvas height).
  CanvasExtent extent;
};

class EquationWindow : public QAbstractScrollArea {
  Q_OBJECT

 public:
  /// `files` (the working folder, named `folderName` in the title) and `prompts` must
  /// outlive the window.
  EquationWindow(FileAccess& files, ViewerPrompts& prompts, const QString& folderName = QString(),
                 QWidget* parent = nullptr);
  ~EquationWindow() override;

  /// Start-up: rewrite the equations (on failure show the failing operation's message and
  /// return false; the program then ends with exit code 0), measure the canvas with a layout
  /// pass and clear a canvas of that size, and name the folder and the form in the title.
  bool start();

  /// The form the display mode gives, as the title names it.
  static QString formName(int mode);

  const EquationView& view() const { return *view_; }
  /// The memory canvas; rendered by the first paint.
  const QImage& canvas() const { return canvas_; }
  bool drawn() const { return drawn_; }
  /// True when the measured canvas was larger than a canvas may be and was cut.
  bool canvasCut() const { return canvasCut_; }

  // The context menu's commands.
  void copyLatex();
  void saveLatex();
  void savePicture();

  /// One horizontal scroll unit and one vertical one (an equation line), in pixels.
  static constexpr int kUnitX = 100;
  static constexpr int kUnitY = kLineHeight;
  /// The canvas is cut to at most this many pixels along a side and in all.
  static constexpr int kMaxCanvasSide = 16384;
  static constexpr qint64 kMaxCanvasPixels = qint64(1) << 25;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  /// A new interface language sets the commands, the title and the canvas note again.
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  /// The title: the folder and the form of the equations.
  void showTitle();
  void updateScrollBars();
  void renderCanvas();
  QAction* addCommand(const QString& text, const QKeySequence& keys,
                      void (EquationWindow::*slot)());

  WindowSlot slot_;
  QString folderName_;
  FreezableFolder folder_;
  ViewerPrompts& prompts_;
  std::unique_ptr<EquationView> view_;
  QImage canvas_;
  bool drawn_ = false;
  bool canvasCut_ = false;
  QList<QAction*> commands_;
  QMenu* languageMenu_ = nullptr;
};
