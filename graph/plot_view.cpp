// Drawing a Plot with Qt Charts, and zooming and panning it.
#include "plot_view.h"

#include "axis_ticks.h"
#include "clip.h"
#include "display_text.h"

#include <QCategoryAxis>
#include <QChart>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

/// One colour per output, repeated when there are more outputs.
constexpr QRgb kColours[] = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
                             0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};
/// One line style per run, repeated when there are more runs.
constexpr Qt::PenStyle kRunStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine};
/// Zoom per wheel step (120 units) and per key press.
constexpr double kZoomStep = 0.8;
/// Pan per arrow key, as a part of the view.
constexpr double kPanStep = 0.1;
/// A rubber band smaller than this (pixels) is a click, not a zoom.
constexpr int kSmallestBand = 4;

/// The range and its ticks, labelled by axisTicks(): the axis draws a grid line and a label
/// at the end of each category.
void setAxisRange(QCategoryAxis* axis, const Range& range) {
  // Every old category is removed before the new ticks go in, so ticks from an earlier range never
  // stay on the axis.
  for (const QString& label : axis->categoriesLabels())
    axis->remove(label);
  axis->setRange(range.lo, range.hi);
  // The first category starts at the range's low end, so each tick's category ends at the tick's
  // value and its grid line and label sit there.
  axis->setStartValue(range.lo);
  for (const Tick& tick : axisTicks(range))
    axis->append(QString::fromStdString(tick.text), tick.value);
}

// The labels of the curves on one side, each once, in curve order; for example, FL1 and FL2 on the
// left with FL1 of a second run give "FL1, FL2". Empty when no curve uses that side.
QString axisTitle(const Plot& plot, bool right) {
  QStringList names;
  for (const Curve& c : plot.curves()) {
    QString label = displayText(plot.outputLabels()[c.output]);
    if (c.rightAxis == right && !names.contains(label))
      names << label;
  }
  return names.join(QStringLiteral(", "));
}

}  // namespace

// Colours repeat every ten outputs: output 12 is drawn like output 2.
QColor PlotView::outputColour(int output) { return QColor(kColours[output % std::size(kColours)]); }

// The chart handed to QChartView is the one chart() returns, so chart_ names it from the start.
PlotView::PlotView(Plot* plot, QWidget* parent)
    : QChartView(new QChart, parent),
      plot_(plot),
      chart_(chart()),
      time_(new QCategoryAxis),
      left_(new QCategoryAxis),
      right_(new QCategoryAxis),
      band_(new QRubberBand(QRubberBand::Rectangle, this)) {
  setRenderHint(QPainter::Antialiasing);
  // The chart's own rubber band is off: band_ and the mouse handlers zoom through Plot, whose
  // ranges refresh() copies onto the axes.
  setRubberBand(QChartView::NoRubberBand);
  // Strong focus lets arrow, plus, minus and Home keys reach keyPressEvent().
  setFocusPolicy(Qt::StrongFocus);
  // Tracking sends moves with no button held, so the read-out follows the cursor.
  setMouseTracking(true);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  // A short stretch of each curve's own line, so that the runs' line styles show.
  chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  chart_->addAxis(time_, Qt::AlignBottom);
  chart_->addAxis(left_, Qt::AlignLeft);
  chart_->addAxis(right_, Qt::AlignRight);
  for (QCategoryAxis* axis : {time_, left_, right_})
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // The number of points drawn follows the plot area's width.
  connect(chart_, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
    // refresh() stores the new width in pixels_, so the next change of the same width does
    // nothing; a change of height alone does not thin again.
    if (static_cast<int>(area.width()) != pixels_)
      refresh();
  });
  // series_ is empty here, so this first rebuild always makes the series.
  rebuild();
}

QStringList PlotView::seriesShape() const {
  QStringList shape;
  for (const Curve& curve : plot_->curves())
    shape << displayText(curve.name) << legendText(curve) << QString::number(curve.output)
          << QString::number(curve.run) << QString::number(curve.rightAxis);
  // The marker keeps curve fields and run names apart, so lists of different lengths cannot
  // compare equal by chance.
  shape << QStringLiteral("runs");
  for (const RunResults& run : plot_->runs())
    shape << displayText(run.name);
  shape << axisTitle(*plot_, false) << axisTitle(*plot_, true)
        << QString::number(plot_->hasRightAxis())
        << (plot_->runs().empty() ? QString() : displayText(plot_->runs()[0].labels[0]));
  return shape;
}

void PlotView::rebuild() {
  QStringList shape = seriesShape();
  // Nothing that rebuild() sets apart from the points has changed.
  if (!series_.empty() && shape == madeFor_) {
    // New points for the same curves (a run made again): the series stay.
    refresh();
    return;
  }
  madeFor_ = std::move(shape);
  // Removing a series hands it back to the caller, so both kinds are deleted here.
  for (QLineSeries* s : series_) {
    chart_->removeSeries(s);
    delete s;
  }
  series_.clear();
  for (QLineSeries* s : runKeys_) {
    chart_->removeSeries(s);
    delete s;
  }
  runKeys_.clear();
  // The legend: an entry per output (per output and axis, when its runs use both), in the
  // output's colour, and with several runs an entry per run in its line style.
  std::vector<std::pair<int, bool>> named;
  for (const Curve& curve : plot_->curves()) {
    auto* s = new QLineSeries;
    s->setName(displayText(curve.name));
    QPen pen{outputColour(curve.output)};
    pen.setWidthF(1);
    pen.setStyle(runStyle(curve.run));
    s->setPen(pen);
    chart_->addSeries(s);
    s->attachAxis(time_);
    s->attachAxis(curve.rightAxis ? right_ : left_);
    series_.push_back(s);
    const std::pair<int, bool> key{curve.output, curve.rightAxis};
    // Only the first curve of an output on an axis keeps its legend entry; FL1 in runs 0 and 1 on
    // the left shows one "FL1", and the run keys tell the runs apart.
    const bool first = std::find(named.begin(), named.end(), key) == named.end();
    named.push_back(key);
    for (QLegendMarker* marker : chart_->legend()->markers(s)) {
      marker->setLabel(legendText(curve));
      marker->setVisible(first);
    }
  }
  // The runs with at least one curve, sorted, so the run keys follow run order although curves go
  // by output first.
  std::vector<int> shownRuns;
  for (const Curve& curve : plot_->curves())
    if (std::find(shownRuns.begin(), shownRuns.end(), curve.run) == shownRuns.end())
      shownRuns.push_back(curve.run);
  std::sort(shownRuns.begin(), shownRuns.end());
  if (shownRuns.size() > 1) {
    for (int run : shownRuns) {
      auto* key = new QLineSeries;  // no points: only its legend entry shows
      key->setName(displayText(plot_->runs()[run].name));
      // A neutral grey, so a run key shows only its line style and no output's colour.
      QPen pen{QColor(0x40, 0x40, 0x44)};
      pen.setWidthF(1);
      pen.setStyle(runStyle(run));
      key->setPen(pen);
      chart_->addSeries(key);
      key->attachAxis(time_);
      key->attachAxis(left_);
      runKeys_.push_back(key);
    }
  }
  // With one axis the legend already names every output, so the axes are left without titles.
  const bool twoAxes = plot_->hasRightAxis();
  right_->setVisible(twoAxes);
  left_->setTitleText(twoAxes ? axisTitle(*plot_, false) : QString());
  right_->setTitleText(twoAxes ? axisTitle(*plot_, true) : QString());
  time_->setTitleText(plot_->runs().empty() ? QString() : displayText(plot_->runs()[0].labels[0]));
  refresh();
}

void PlotView::refresh() {
  setAxisRange(time_, plot_->time());
  setAxisRange(left_, plot_->left());
  setAxisRange(right_, plot_->right());
  pixels_ = static_cast<int>(chart_->plotArea().width());
  // Before layout the plot area has no width; the widget's width, at least 640, stands in.
  int pixels = pixels_ > 0 ? pixels_ : std::max(width(), 640);
  const std::vector<Curve>& curves = plot_->curves();
  bool dense = false;
  // Both bounds are checked, since the curves can change before the next rebuild().
  for (std::size_t i = 0; i < series_.size() && i < curves.size(); ++i) {
    std::vector<PlotPoint> points = plot_->points(curves[i], pixels);
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const PlotPoint& p : points)
      list.append(QPointF(p.x, p.y));
    series_[i]->replace(list);
    // Dense means more than two points per column: on 1000 pixels, 2400 points.
    dense = dense || points.size() > 2 * static_cast<std::size_t>(pixels);
  }
  // Thinned curves are columns of vertical strokes, drawn alike without smoothing, which
  // takes most of the time of a frame.
  setRenderHint(QPainter::Antialiasing, !dense);
  widenCoveredCurves();
}

QString PlotView::legendText(const Curve& curve) const {
  QString title = displayText(plot_->outputTitle(curve.output));
  // An output with an empty label is named by the curve's own name.
  if (plot_->outputLabels()[curve.output].empty())
    title = displayText(curve.name);
  if (!plot_->hasRightAxis())
    return title;
  // "FL3 (right axis)", "FL3 (I1, right axis)"
  const QString axis = curve.rightAxis ? tr("right axis") : tr("left axis");
  // A title with an element in brackets takes the axis inside them: "FL3 (I1)" becomes "FL3 (I1,
  // right axis)".
  if (title.endsWith(QLatin1Char(')')))
    return title.chopped(1) + QStringLiteral(", ") + axis + QLatin1Char(')');
  return title + QStringLiteral(" (") + axis + QLatin1Char(')');
}

// Styles repeat every five runs: run 5 is drawn like run 0.
Qt::PenStyle PlotView::runStyle(int run) { return kRunStyles[run % std::size(kRunStyles)]; }

void PlotView::widenCoveredCurves() {
  const QRectF area = chart_->plotArea();
  std::vector<int> covered =
      plot_->coveredBy(static_cast<int>(area.width()), static_cast<int>(area.height()));
  for (std::size_t i = 0; i < series_.size() && i < covered.size(); ++i) {
    // Each curve over it leaves a pixel of its colour on either side.
    double width = 1 + 2.5 * std::min(covered[i], 3);
    // The pen is set only when the width changes.
    if (series_[i]->pen().widthF() != width) {
      QPen pen = series_[i]->pen();
      pen.setWidthF(width);
      series_[i]->setPen(pen);
    }
  }
}

void PlotView::renderClipped(QPainter* painter) {
  // The chart without its lines (the legend keeps them), then each line cut to the area.
  std::vector<QList<QPointF>> kept;
  // Emptied series leave render() drawing axes, grid and legend without the lines; their points
  // are put back below.
  for (QLineSeries* s : series_) {
    kept.push_back(s->points());
    s->clear();
  }
  render(painter);
  const std::vector<Curve>& curves = plot_->curves();
  // Maps scene points to the painter's coordinates, the same as those render() drew the chart in.
  const QTransform toView =
      viewportTransform() * QTransform::fromTranslate(viewport()->x(), viewport()->y());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  for (std::size_t i = 0; i < series_.size() && i < curves.size(); ++i) {
    const Range& values = curves[i].rightAxis ? plot_->right() : plot_->left();
    std::vector<PlotPoint> points;
    points.reserve(static_cast<std::size_t>(kept[i].size()));
    for (const QPointF& p : kept[i])
      points.push_back({p.x(), p.y()});
    // Each curve is cut to the time range and to its own axis's value range.
    const ClipBox box{plot_->time().lo, plot_->time().hi, values.lo, values.hi};
    painter->setPen(series_[i]->pen());
    // A curve that leaves the area and comes back gives several parts, each drawn as its own
    // polyline.
    for (const std::vector<PlotPoint>& part : clipLine(points, box)) {
      QPolygonF line;
      for (const PlotPoint& p : part)
        line << toView.map(
            chart_->mapToScene(chart_->mapToPosition(QPointF(p.x, p.y), series_[i])));
      painter->drawPolyline(line);
    }
    series_[i]->replace(kept[i]);
  }
  painter->restore();
}

QPointF PlotView::fractions(const QPointF& position) const {
  QRectF area = chart_->plotArea();
  if (area.width() <= 0 || area.height() <= 0)
    return QPointF(0.5, 0.5);
  // Screen y grows downwards, so the value fraction is measured up from the bottom edge.
  return QPointF((position.x() - area.left()) / area.width(),
                 (area.bottom() - position.y()) / area.height());
}

void PlotView::changed() {
  refresh();
  emit viewChanged();
}

void PlotView::wheelEvent(QWheelEvent* event) {
  // A wheel notch is 120 units: one notch in zooms by 0.8, two by 0.64, one out by 1.25.
  double steps = event->angleDelta().y() / 120.0;
  if (steps == 0)
    return;
  QPointF f = fractions(event->position());
  plot_->zoom(std::pow(kZoomStep, steps), f.x(), f.y());
  changed();
  event->accept();
}

void PlotView::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->position().toPoint();
  last_ = event->position();
  // Shift turns a left drag into a pan.
  bool pan = event->button() == Qt::RightButton || event->button() == Qt::MiddleButton ||
             (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
  if (pan) {
    mode_ = Mode::kPan;
    setCursor(Qt::ClosedHandCursor);
  } else if (event->button() == Qt::LeftButton) {
    mode_ = Mode::kZoomBand;
    // The band starts with no size at the press point.
    band_->setGeometry(QRect(pressed_, QSize()));
    band_->show();
  }
  event->accept();
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
  if (mode_ == Mode::kPan) {
    QRectF area = chart_->plotArea();
    QPointF moved = event->position() - last_;
    last_ = event->position();
    if (area.width() > 0 && area.height() > 0) {
      // The view moves against the drag so the curves follow the cursor: dragging 100 pixels right
      // on a 500-pixel area gives pan(-0.2, 0).
      plot_->pan(-moved.x() / area.width(), moved.y() / area.height());
      changed();
    }
  } else if (mode_ == Mode::kZoomBand) {
    band_->setGeometry(QRect(pressed_, event->position().toPoint()).normalized());
  }
  QRectF area = chart_->plotArea();
  if (area.contains(event->position())) {
    QPointF f = fractions(event->position());
    const Range& t = plot_->time();
    // The cursor's time from its fraction: with times 0 to 2, a quarter of the way across is t =
    // 0.5.
    emit readoutChanged(displayText(plot_->readout(t.lo + f.x() * t.span(), f.y())));
  } else {
    emit readoutChanged(QString());
  }
  event->accept();
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
  if (mode_ == Mode::kZoomBand) {
    band_->hide();
    QRect band = QRect(pressed_, event->position().toPoint()).normalized();
    // A band under kSmallestBand pixels in either direction is taken as a click.
    if (band.width() >= kSmallestBand && band.height() >= kSmallestBand) {
      QRectF area = chart_->plotArea();
      // Only the part of the band over the plot area counts; a band over the axes alone zooms
      // nothing.
      QRectF inside = QRectF(band).intersected(area);
      if (!inside.isEmpty()) {
        // Bottom-left gives the lower fractions and top-right the higher, so each from is below
        // its to.
        QPointF from = fractions(inside.bottomLeft());
        QPointF to = fractions(inside.topRight());
        plot_->zoomTo(from.x(), to.x(), from.y(), to.y());
        changed();
      }
    }
  }
  // Any release ends the drag, whatever the button.
  mode_ = Mode::kNone;
  unsetCursor();
  event->accept();
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event) {
  plot_->resetView();
  changed();
  event->accept();
}

void PlotView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      plot_->pan(-kPanStep, 0);
      break;
    case Qt::Key_Right:
      plot_->pan(kPanStep, 0);
      break;
    case Qt::Key_Up:
      plot_->pan(0, kPanStep);
      break;
    case Qt::Key_Down:
      plot_->pan(0, -kPanStep);
      break;
    case Qt::Key_Plus:
      plot_->zoom(kZoomStep, 0.5, 0.5);
      break;
    case Qt::Key_Minus:
      // One minus press undoes one plus press: 0.8 times 1.25 is 1.
      plot_->zoom(1 / kZoomStep, 0.5, 0.5);
      break;
    case Qt::Key_Home:
      plot_->resetView();
      break;
    default:
      QChartView::keyPressEvent(event);
      // Keys passed on skip changed(), so no viewChanged() is emitted for them.
      return;
  }
  changed();
}
