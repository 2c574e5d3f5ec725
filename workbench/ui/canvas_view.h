// The scrollable window onto the canvas. Painting and scrolling copy the visible part of the
// canvas and nothing else; mouse and key events go out as canvas points.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <vector>

class Canvas;

inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 4.0;
/// The zoom levels of Ctrl+wheel and Ctrl+plus/minus.
inline constexpr double kZoomSteps[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0,
                                        1.25, 1.5,     2.0, 3.0,     4.0};

class CanvasView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  CanvasView(const Canvas& canvas, QWidget* parent = nullptr);

  int scrollX() const;
  int scrollY() const;
  /// Page sizes of the bars as last set: client width, and client height less 28 (the client
  /// height counts the toolbar strip above the view).
  int horizontalPage() const { return pageX_; }
  int verticalPage() const { return pageY_; }
  /// The canvas point under a point of the view, and the view point showing a canvas point.
  QPoint canvasPoint(QPoint viewPoint) const;
  QPoint viewPoint(QPoint canvasPoint) const;

  /// View pixels per canvas pixel; 1 at start. Zooming changes only what the view shows: the
  /// canvas, the model and the files keep their coordinates.
  double zoom() const { return zoom_; }
  /// Zoom to `zoom` (kept within kMinZoom..kMaxZoom) keeping the canvas point under the view
  /// point `anchor` where it is.
  void setZoom(double zoom, QPoint anchor);
  /// The next step of kZoomSteps up or down, about the middle of the view.
  void zoomIn();
  void zoomOut();
  /// Zoom and scroll so that the canvas rectangle `bounds` fills the view (a margin around
  /// it); at most actual size. An empty rectangle gives actual size at the top left.
  void fit(const QRect& bounds);

  /// Red circles drawn over the copy on every paint: the stale feedback marks (kept until
  /// changed) and the junction marks (until the next action clears them).
  void setWarningMarks(std::vector<QPoint> centres);
  void setJunctionMarks(std::vector<QPoint> centres);
  const std::vector<QPoint>& junctionMarks() const { return junctionMarks_; }

  /// The keyboard modifiers held at the last button press (Shift+click adds to the selection).
  Qt::KeyboardModifiers pressModifiers() const { return pressModifiers_; }

 signals:
  void leftPressed(QPoint canvasPoint);
  void rightPressed(QPoint canvasPoint);
  void mouseMoved(QPoint canvasPoint);
  void leftReleased(QPoint canvasPoint);
  /// The second press of a double click, in place of its press.
  void leftDoubleClicked(QPoint canvasPoint);
  void keyPressed(int key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  /// The wheel with Ctrl zooms about the pointer; without, it scrolls.
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void setBars();

  const Canvas& canvas_;
  double zoom_ = 1.0;
  int pageX_ = 0;
  int pageY_ = 0;
  std::vector<QPoint> warningMarks_;
  std::vector<QPoint> junctionMarks_;
  Qt::KeyboardModifiers pressModifiers_;
};
