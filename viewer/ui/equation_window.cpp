// The viewer window: start-up, painting, scrolling and the report commands.
#include "equation_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "language_choice.h"
#include "latex_export.h"
#include "painter_surface.h"
#include "viewer_texts.h"

namespace {
// Source texts, marked for translation, in the order of commands_; retranslate pairs them by
// index.
const char* const kCommandTexts[] = {QT_TRANSLATE_NOOP("EquationWindow", "数式をLaTeXでコピー"),
                                     QT_TRANSLATE_NOOP("EquationWindow", "LaTeXファイルに保存..."),
                                     QT_TRANSLATE_NOOP("EquationWindow", "PNG画像に保存...")};
}  // namespace

EquationWindow::EquationWindow(FileAccess& files, ViewerPrompts& prompts, const QString& folderName,
                               QWidget* parent)
    : QAbstractScrollArea(parent), folderName_(folderName), folder_(files), prompts_(prompts) {
  setWindowTitle(tr("Equation"));
  // Uses glyph 126 as the window icon when that glyph image is loaded; otherwise the icon is
  // empty.
  setWindowIcon(QIcon(PainterSurface::glyph(126).isNull()
                          ? QPixmap()
                          : QPixmap::fromImage(PainterSurface::glyph(126))));
  move(slot_.position());  // a second viewer beside the first
  resize(600, 400);
  viewport()->setAutoFillBackground(true);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(palette);
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // Window-wide shortcuts: Copy, Save, and Ctrl+Shift+S.
  commands_ = {addCommand(tr(kCommandTexts[0]), QKeySequence::Copy, &EquationWindow::copyLatex),
               addCommand(tr(kCommandTexts[1]), QKeySequence::Save, &EquationWindow::saveLatex),
               addCommand(tr(kCommandTexts[2]), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                          &EquationWindow::savePicture)};
  languageMenu_ = makeLanguageMenu(this);
}

// Destroying the view destroys the rewriter, which cleans the working folder.
EquationWindow::~EquationWindow() {
  // Resets the view while the window's other members are still alive.
  view_.reset();
  drawn_ = false;
}

// The action is owned by the window. addAction makes its shortcut work and puts it in actions(),
// which the context menu lists.
QAction* EquationWindow::addCommand(const QString& text, const QKeySequence& keys,
                                    void (EquationWindow::*slot)()) {
  auto* action = new QAction(text, this);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, slot);
  addAction(action);
  return action;
}

bool EquationWindow::start() {
  // The view and its rewriter live until the window goes. On failure the view stays set, but no
  // extent or canvas is made.
  view_ = std::make_unique<EquationView>(folder_);
  RewriteFailure failure;
  if (!view_->rewrite.rewriteEqu(&failure)) {
    // The caption names the operation and stays as it is; the message is a text of the core's.
    prompts_.message(this, QString::fromStdString(failure.caption),
                     QCoreApplication::translate(kViewerTextContext, failure.message.c_str()));
    // The program ends here at once: the folder keeps what the failure left in it.
    folder_.freeze();
    return false;
  }
  MeasuringSurface measure;
  // A first layout pass measures the extent only; nothing is painted yet.
  layoutEquations(view_->rewrite.displayStrings(), measure, &view_->extent);

  // Each side is capped at kMaxCanvasSide. If width × height still exceeds kMaxCanvasPixels, the
  // height becomes kMaxCanvasPixels / width. qint64 keeps the product from overflowing int.
  int width = std::min(view_->extent.width, kMaxCanvasSide);
  int height = std::min(view_->extent.height, kMaxCanvasSide);
  if (width > 0 && qint64(width) * height > kMaxCanvasPixels)
    height = int(kMaxCanvasPixels / width);
  // Records whether the cap cut any equation off, so renderCanvas can draw the note.
  canvasCut_ = width < view_->extent.width || height < view_->extent.height;
  canvas_ = QImage(width, height, QImage::Format_RGB32);  // null when nothing is drawable
  if (!canvas_.isNull()) canvas_.fill(Qt::white);
  // The next paint renders the canvas.
  drawn_ = false;
  updateScrollBars();
  showTitle();
  return true;
}

void EquationWindow::showTitle() {
  if (!view_) {
    setWindowTitle(tr("Equation"));
    return;
  }
  // The title names the display form and the folder; with no folder name only the form is shown.
  const QString form = formName(view_->rewrite.settings().mode);
  setWindowTitle(folderName_.isEmpty() ? tr("Equation - (%1)").arg(form)
                                       : tr("Equation - %1 (%2)").arg(folderName_, form));
}

void EquationWindow::retranslate() {
  // Relies on commands_ having the same order as kCommandTexts.
  for (int k = 0; k < commands_.size(); ++k) commands_[k]->setText(tr(kCommandTexts[k]));
  showTitle();
  if (canvasCut_ && !canvas_.isNull()) {
    // The note about the cut is drawn into the canvas: draw it again.
    canvas_.fill(Qt::white);
    drawn_ = false;
    viewport()->update();
  }
}

void EquationWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QAbstractScrollArea::changeEvent(event);
}

// Mode 0, and -1 from an unreadable settings line, give the integral form; any mode from 4 upward
// gives the elimination form.
QString EquationWindow::formName(int mode) {
  switch (mode) {
    case 1:
      return tr("微分方程式");
    case 2:
      return tr("機械系の記号");
    case 3:
      return tr("電気系の記号");
    default:
      return mode >= 4 ? tr("消去した形") : tr("積分方程式");
  }
}

// Ranges in scroll units: across up to the canvas width / 100, down up to the number of state
// equations (drawn or not); the position may reach the maximum itself.
void EquationWindow::updateScrollBars() {
  if (!view_) return;
  horizontalScrollBar()->setRange(0, view_->extent.width / kUnitX);
  horizontalScrollBar()->setPageStep(viewport()->width() / kUnitX);
  // Counts every state equation, including those with an empty display string.
  verticalScrollBar()->setRange(0, static_cast<int>(view_->rewrite.stateCount()));
  verticalScrollBar()->setPageStep(viewport()->height() / kUnitY);
}

void EquationWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

// Scrolling moves no pixels; paintEvent draws the canvas shifted by the scroll values.
void EquationWindow::scrollContentsBy(int, int) { viewport()->update(); }

void EquationWindow::renderCanvas() {
  if (canvas_.isNull()) return;
  QPainter painter(&canvas_);
  PainterSurface surface(painter);
  // Lays out again onto the canvas; this also writes view_->extent again.
  layoutEquations(view_->rewrite.displayStrings(), surface, &view_->extent);
  if (canvasCut_) {
    // Say so where the cut shows, rather than lose equations without a word.
    painter.setPen(Qt::red);
    // The note takes the bottom 20 pixels of the canvas, over whatever was drawn there.
    painter.drawText(
        QRect(0, canvas_.height() - 20, canvas_.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
        tr(" 数式が大きすぎるため一部のみ表示しています (LaTeXでコピーすると全体が得られます)"));
  }
}

// The first paint renders the canvas and asks for a second paint, which copies it.
void EquationWindow::paintEvent(QPaintEvent*) {
  if (!view_) return;
  if (drawn_) {
    QPainter painter(viewport());
    // A scroll value v shifts the canvas by kUnitX × v across or kUnitY × v down.
    painter.drawImage(-kUnitX * horizontalScrollBar()->value(),
                      -kUnitY * verticalScrollBar()->value(), canvas_);
    return;
  }
  // Renders only into the canvas, then schedules a second paint that copies it to the viewport.
  renderCanvas();
  viewport()->update();
  drawn_ = true;
}

void EquationWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addActions(actions());
  menu.addSeparator();
  menu.addMenu(languageMenu_);
  menu.exec(event->globalPos());
}

void EquationWindow::copyLatex() {
  if (!view_) return;
  // Built from the display strings, so the canvas cut does not limit what is copied.
  QApplication::clipboard()->setText(
      QString::fromStdString(latexEquations(view_->rewrite.displayStrings())));
}

void EquationWindow::saveLatex() {
  if (!view_) return;
  QString path = prompts_.saveFileName(this, tr("LaTeXファイルに保存"),
                                       QStringLiteral("equations.tex"), tr("LaTeX (*.tex)"));
  if (path.isEmpty()) return;
  QFile file(path);
  QByteArray text = QByteArray::fromStdString(latexDocument(view_->rewrite.displayStrings()));
  // Reports a failure to open the file and a short write alike.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
    prompts_.message(this, tr("LaTeXファイルに保存"),
                     tr("ファイルに書き込めませんでした: ") + path);
  }
}

void EquationWindow::savePicture() {
  if (!view_) return;
  QString path = prompts_.saveFileName(this, tr("PNG画像に保存"), QStringLiteral("equations.png"),
                                       tr("PNG (*.png)"));
  if (path.isEmpty()) return;
  // Renders first if no paint has happened yet, so the PNG is not blank.
  if (!drawn_) renderCanvas(), drawn_ = true;
  // A null canvas, when nothing is drawable, is reported as a write failure.
  if (canvas_.isNull() || !canvas_.save(path, "PNG")) {
    prompts_.message(this, tr("PNG画像に保存"), tr("ファイルに書き込めませんでした: ") + path);
  }
}
