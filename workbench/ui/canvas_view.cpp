// The scrollable view of the canvas.
#include "canvas_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "canvas.h"

namespace {

/// Scroll ranges of the drawing: 0 to 1500 across, 0 to 1000 down; one line is 20 pixels.
constexpr int kHorizontalRange = 1500;
constexpr int kVerticalRange = 1000;
constexpr int kLineStep = 20;

}  // namespace

CanvasView::CanvasView(const Canvas& canvas, QWidget* parent)
    : QAbstractScrollArea(parent), canvas_(canvas) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setSingleStep(kLineStep);
  verticalScrollBar()->setSingleStep(kLineStep);
  setBars();
}

int CanvasView::scrollX() const { return horizontalScrollBar()->value(); }
int CanvasView::scrollY() const { return verticalScrollBar()->value(); }

QPoint CanvasView::canvasPoint(QPoint viewPoint) const {
  return viewPoint + QPoint(scrollX(), scrollY() + kToolbarStrip);
}

QPoint CanvasView::viewPoint(QPoint canvasPoint) const {
  return canvasPoint - QPoint(scrollX(), scrollY() + kToolbarStrip);
}

void CanvasView::setWarningMarks(std::vector<QPoint> centres) {
  if (centres == warningMarks_) return;
  warningMarks_ = std::move(centres);
  viewport()->update();
}

void CanvasView::setJunctionMarks(std::vector<QPoint> centres) {
  if (centres == junctionMarks_) return;
  junctionMarks_ = std::move(centres);
  viewport()->update();
}

// A bar's position may go up to range - page + 1, as the step limit "not above
// max - page - position + 1" allows.
void CanvasView::setBars() {
  pageX_ = viewport()->width();
  pageY_ = viewport()->height() + kToolbarStrip - 28;
  horizontalScrollBar()->setPageStep(std::max(1, pageX_));
  horizontalScrollBar()->setRange(0, std::max(0, kHorizontalRange - pageX_ + 1));
  verticalScrollBar()->setPageStep(std::max(1, pageY_));
  verticalScrollBar()->setRange(0, std::max(0, kVerticalRange - pageY_ + 1));
}

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect target = event->rect();
  const QPoint offset(scrollX(), scrollY() + kToolbarStrip);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(target.topLeft(), canvas_.image(), target.translated(offset));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.translate(-offset);
  for (QPoint c : warningMarks_) drawWarningCircle(painter, c);
  for (QPoint c : junctionMarks_) drawWarningCircle(painter, c);
}

void CanvasView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  setBars();
}

void CanvasView::scrollContentsBy(int, int) { viewport()->update(); }

void CanvasView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = canvasPoint(event->position().toPoint());
  if (event->button() == Qt::LeftButton) emit leftPressed(p);
  if (event->button() == Qt::RightButton) emit rightPressed(p);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(canvasPoint(event->position().toPoint()));
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit leftReleased(canvasPoint(event->position().toPoint()));
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = canvasPoint(event->position().toPoint());
  if (event->button() == Qt::LeftButton) emit leftDoubleClicked(p);
  if (event->button() == Qt::RightButton) emit rightPressed(p);
}

// Keys do not scroll the drawing; each one goes to the editing (Delete, initial values).
void CanvasView::keyPressEvent(QKeyEvent* event) { emit keyPressed(event->key()); }
