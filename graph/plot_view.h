// The chart that draws a Plot, and the mouse and keys that zoom and pan it:
//   wheel                 zoom about the cursor
//   left drag             rubber band: zoom to the rectangle
//   right or middle drag, Shift + left drag, arrow keys    pan
//   double click, Home    fit everything shown
#pragma once

#include <QCategoryAxis>
#include <QChartView>
#include <QColor>
#include <QPoint>
#include <QPointF>

#include <vector>

#include "plot.h"

class QChart;
class QPainter;
class QLineSeries;
class QRubberBand;
class QValueAxis;

class PlotView : public QChartView {
  Q_OBJECT

 public:
  explicit PlotView(Plot* plot, QWidget* parent = nullptr);

  /// The colour of an output's curves (index into Plot::outputLabels()).
  static QColor outputColour(int output);

  /// Make the series anew after the runs or the outputs shown have changed.
  void rebuild();
  /// Redraw after the view ranges have changed: axes and thinned series.
  void refresh();

  /// Draw the view as render() would, with each curve cut to the plot area: for painters,
  /// such as the SVG writer's, that draw beyond the area the chart clips to.
  void renderClipped(QPainter* painter);

  /// The legend's text for a curve's output: its title ("FL3 (I1)"), and its axis when there
  /// are two. The runs have legend entries of their own.
  QString legendText(const Curve& curve) const;
  /// The line style of a run's curves.
  static Qt::PenStyle runStyle(int run);
  /// The legend entries of the runs shown, when there are several: no points, a line style.
  const std::vector<QLineSeries*>& runKeys() const { return runKeys_; }

  const std::vector<QLineSeries*>& series() const { return series_; }
  QCategoryAxis* timeAxis() const { return time_; }
  QCategoryAxis* leftAxis() const { return left_; }
  QCategoryAxis* rightAxis() const { return right_; }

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
  /// Everything rebuild() gives the series, the legend and the axes, as text.
  QStringList seriesShape() const;
  /// Widen each curve that another curve drawn after it would hide.
  void widenCoveredCurves();

  Plot* plot_;
  QChart* chart_;
  QCategoryAxis* time_;
  QCategoryAxis* left_;
  QCategoryAxis* right_;
  std::vector<QLineSeries*> series_;
  std::vector<QLineSeries*> runKeys_;
  /// What the series and axes were made for: a rebuild that would make the same ones refreshes
  /// their points alone.
  QStringList madeFor_;
  QRubberBand* band_;
  int pixels_ = 0;  ///< plot area width the series were thinned for
  Mode mode_ = Mode::kNone;
  QPoint pressed_;
  QPointF last_;
};
