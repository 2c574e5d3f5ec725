// The chart that draws a Plot, and the mouse and keys that zoom and pan it:
//   wheel                 zoom about the cursor
//   left drag             rubber band: zoom to the rectangle
//   right or middle drag, Shift + left drag, arrow keys    pan
//   double click, Home    fit everything shown
#pragma once

#include <QChartView>
#include <QPoint>
#include <QPointF>

#include <vector>

#include "plot.h"

class QChart;
class QLineSeries;
class QRubberBand;
class QValueAxis;

class PlotView : public QChartView {
  Q_OBJECT

 public:
  explicit PlotView(Plot* plot, QWidget* parent = nullptr);

  /// Make the series anew after the runs or the outputs shown have changed.
  void rebuild();
  /// Redraw after the view ranges have changed: axes and thinned series.
  void refresh();

  const std::vector<QLineSeries*>& series() const { return series_; }
  QValueAxis* timeAxis() const { return time_; }
  QValueAxis* leftAxis() const { return left_; }
  QValueAxis* rightAxis() const { return right_; }

 signals:
  /// The read-out for the cursor's position (empty when it leaves the plot area).
  void readoutChanged(const QString& text);
  /// The view ranges were changed by the mouse or the keys.
  void viewChanged();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Mode { kNone, kZoomBand, kPan };
  /// The position as fractions of the plot area (0 at the left or bottom, 1 at the right or top).
  QPointF fractions(const QPointF& position) const;
  void changed();

  Plot* plot_;
  QChart* chart_;
  QValueAxis* time_;
  QValueAxis* left_;
  QValueAxis* right_;
  std::vector<QLineSeries*> series_;
  QRubberBand* band_;
  int pixels_ = 0;  ///< plot area width the series were thinned for
  Mode mode_ = Mode::kNone;
  QPoint pressed_;
  QPointF last_;
};
