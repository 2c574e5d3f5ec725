// The scrollable view of the canvas.
#include "canvas_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "canvas.h"

namespace {

/// Scroll ranges of the drawing: 0 to 1500 across, 0 to 1000 down; one line is 20 pixels.
constexpr int kHorizontalRange = 1500;
// These ranges are canvas pixels at zoom 1; setBars multiplies them by the zoom.
constexpr int kVerticalRange = 1000;
constexpr int kLineStep = 20;

/// The zoom step after `zoom` upward (direction > 0) or downward; `zoom` itself past the last.
double nextZoomStep(double zoom, int direction) {
  if (direction > 0) {
    // The 1e-9 nudges make a zoom that equals a step, even 1/3 after rounding, move past it. For
    // example, 1.0 goes up to 1.25 and down to 0.75, and 0.9 goes up to 1.0 and down to 0.75; 0.25
    // down and 4.0 up stay as they are.
    const double* next =
        std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom + 1e-9);
    return next == std::end(kZoomSteps) ? zoom : *next;
  }
  const double* next = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), zoom - 1e-9);
  return next == std::begin(kZoomSteps) ? zoom : *(next - 1);
}

}  // namespace

CanvasView::CanvasView(const Canvas& canvas, QWidget* parent)
    : QAbstractScrollArea(parent), canvas_(canvas) {
  // With the bars always shown, the viewport's size does not change when the ranges do.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Every paint covers its whole rectangle, with a Source copy or a white fill, so Qt need not
  // clear the viewport first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // With mouse tracking on, mouseMoved is emitted also when no button is held.
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setSingleStep(kLineStep);
  verticalScrollBar()->setSingleStep(kLineStep);
  setBars();
}

int CanvasView::scrollX() const { return horizontalScrollBar()->value(); }
int CanvasView::scrollY() const { return verticalScrollBar()->value(); }

// The bars count view pixels: view point v shows canvas point (v + scroll) / zoom + (0, 30).
QPoint CanvasView::canvasPoint(QPoint viewPoint) const {
  // floor keeps the mapping consistent for negative values. For example, zoom 2, scroll (100,40)
  // and view point (50,10) give (150,50), hence canvas x 75 and y 25 plus the strip.
  const QPoint scrolled = viewPoint + QPoint(scrollX(), scrollY());
  return QPoint(static_cast<int>(std::floor(scrolled.x() / zoom_)),
                static_cast<int>(std::floor(scrolled.y() / zoom_)) + kToolbarStrip);
}

QPoint CanvasView::viewPoint(QPoint canvasPoint) const {
  // This is the inverse of canvasPoint up to rounding.
  return QPoint(static_cast<int>(std::lround(canvasPoint.x() * zoom_)),
                static_cast<int>(std::lround((canvasPoint.y() - kToolbarStrip) * zoom_))) -
         QPoint(scrollX(), scrollY());
}

void CanvasView::setZoom(double zoom, QPoint anchor) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // shown is the canvas point under the anchor at the old zoom. setBars runs before the new scroll
  // is set, so the new range can hold it; setValue clamps at the edges, where the point may shift.
  // From zoom 1 to 2 with anchor (100,100) and scroll 0, the new scroll is (100,100).
  const QPointF shown = (QPointF(anchor) + QPointF(scrollX(), scrollY())) / zoom_;
  zoom_ = zoom;
  setBars();
  const QPointF scroll = shown * zoom_ - QPointF(anchor);
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(scroll.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(scroll.y())));
  viewport()->update();
}

void CanvasView::zoomIn() { setZoom(nextZoomStep(zoom_, 1), viewport()->rect().center()); }

void CanvasView::zoomOut() { setZoom(nextZoomStep(zoom_, -1), viewport()->rect().center()); }

void CanvasView::fit(const QRect& bounds) {
  constexpr int kMargin = 20;
  if (bounds.isEmpty()) {
    setZoom(1.0, QPoint(0, 0));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    return;
  }
  const QRect area = bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin);
  const QSize view = viewport()->size();
  // The zoom fits both sides and is capped at 1.0, so fitting never enlarges. For a view of
  // 800×600 and an area of 1600×600, min(0.5, 1.0, 1.0) gives 0.5.
  zoom_ = std::clamp(
      std::min({double(view.width()) / area.width(), double(view.height()) / area.height(), 1.0}),
      kMinZoom, kMaxZoom);
  setBars();
  // The area's middle in the middle of the view.
  const QPointF middle(area.center().x() * zoom_, (area.center().y() - kToolbarStrip) * zoom_);
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(middle.x() - view.width() / 2.0)));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(middle.y() - view.height() / 2.0)));
  viewport()->update();
}

void CanvasView::setWarningMarks(std::vector<QPoint> centres) {
  // An unchanged list causes no repaint.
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
// max - page - position + 1" allows. Zoomed, the ranges scale with the drawing.
void CanvasView::setBars() {
  pageX_ = viewport()->width();
  pageY_ = viewport()->height() + kToolbarStrip - 28;
  // max keeps the page at least 1 and the upper end at least 0 for a tiny viewport or a range
  // smaller than the page. At zoom 1 and a width of 800, the horizontal maximum is 1500 - 800 + 1
  // = 701.
  const int rangeX = static_cast<int>(std::ceil(kHorizontalRange * zoom_));
  const int rangeY = static_cast<int>(std::ceil(kVerticalRange * zoom_));
  horizontalScrollBar()->setPageStep(std::max(1, pageX_));
  horizontalScrollBar()->setRange(0, std::max(0, rangeX - pageX_ + 1));
  verticalScrollBar()->setPageStep(std::max(1, pageY_));
  verticalScrollBar()->setRange(0, std::max(0, rangeY - pageY_ + 1));
}

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect target = event->rect();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (zoom_ == 1.0) {
    // At zoom 1 the pixels are copied 1:1, shifted by the scroll and the toolbar strip.
    const QPoint offset(scrollX(), scrollY() + kToolbarStrip);
    painter.drawImage(target.topLeft(), canvas_.image(), target.translated(offset));
  } else {
    // The canvas pixels behind the damaged rectangle, scaled; outside the canvas is white.
    painter.fillRect(target, Qt::white);
    // The source is widened by a pixel to take in partly visible pixels at the edges and cut to
    // the image; the clip keeps the scaled copy inside the damaged rectangle. Smoothing is used
    // only when shrinking.
    const QRect source = QRect(canvasPoint(target.topLeft()), canvasPoint(target.bottomRight()))
                             .adjusted(-1, -1, 1, 1)
                             .intersected(canvas_.image().rect());
    const QPoint at = viewPoint(source.topLeft());
    const QRectF scaled(at, QSizeF(source.width() * zoom_, source.height() * zoom_));
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
    painter.drawImage(scaled, canvas_.image(), source);
  }
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The marks are drawn in canvas coordinates through the same transform as viewPoint: scroll,
  // then zoom, then the strip.
  painter.translate(-scrollX(), -scrollY());
  painter.scale(zoom_, zoom_);
  painter.translate(0, -kToolbarStrip);
  for (QPoint c : warningMarks_) drawWarningCircle(painter, c);
  for (QPoint c : junctionMarks_) drawWarningCircle(painter, c);
}

void CanvasView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  const QPoint anchor = event->position().toPoint();
  // One notch is 120 units; a smaller delta, such as a touchpad's 15, gives 0 notches and no zoom.
  // Each notch is one step, in the direction of its sign.
  const int notches = event->angleDelta().y() / 120;
  for (int k = 0; k < std::abs(notches); ++k) setZoom(nextZoomStep(zoom_, notches), anchor);
  event->accept();
}

void CanvasView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  setBars();
}

// The bars are read at paint time, so a scroll only repaints the whole viewport.
void CanvasView::scrollContentsBy(int, int) { viewport()->update(); }

void CanvasView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = canvasPoint(event->position().toPoint());
  // The modifiers are stored before the signal, because the leftPressed handler reads them.
  pressModifiers_ = event->modifiers();
  if (event->button() == Qt::LeftButton) emit leftPressed(p);
  if (event->button() == Qt::RightButton) emit rightPressed(p);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(canvasPoint(event->position().toPoint()));
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    emit leftReleased(canvasPoint(event->position().toPoint()));
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = canvasPoint(event->position().toPoint());
  if (event->button() == Qt::LeftButton) emit leftDoubleClicked(p);
  // A right double click is emitted as a second right press.
  if (event->button() == Qt::RightButton) emit rightPressed(p);
}

// Keys do not scroll the drawing; each one goes to the editing (Delete, initial values).
void CanvasView::keyPressEvent(QKeyEvent* event) { emit keyPressed(event->key()); }
