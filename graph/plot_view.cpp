// Drawing a Plot with Qt Charts, and zooming and panning it.
#include "plot_view.h"

#include <QChart>
#include <QKeyEvent>
#include <QLegend>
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

/// Ticks at 1, 2 or 5 times a power of ten, about five over the range. A new step is set with
/// fixed ticks in between, so that the old step never meets a much wider new range (or the
/// other way round) and asks the axis for millions of ticks.
void setAxisRange(QValueAxis* axis, const Range& range) {
  double rough = range.span() / 5;
  if (!(rough > 0) || !std::isfinite(rough)) {
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(range.lo, range.hi);
    return;
  }
  double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double m : {2.0, 5.0, 10.0})
    if (rough >= m * power)
      step = m * power;
  const double anchor = std::floor(range.lo / step) * step;
  if (axis->tickType() == QValueAxis::TicksDynamic && axis->tickInterval() == step) {
    axis->setTickAnchor(anchor);
    axis->setRange(range.lo, range.hi);
    return;
  }
  axis->setTickType(QValueAxis::TicksFixed);
  axis->setRange(range.lo, range.hi);
  axis->setTickInterval(step);
  axis->setTickAnchor(anchor);
  axis->setTickType(QValueAxis::TicksDynamic);
}

QString axisTitle(const Plot& plot, bool right) {
  QStringList names;
  for (const Curve& c : plot.curves()) {
    QString label = QString::fromStdString(plot.outputLabels()[c.output]);
    if (c.rightAxis == right && !names.contains(label))
      names << label;
  }
  return names.join(QStringLiteral(", "));
}

}  // namespace

PlotView::PlotView(Plot* plot, QWidget* parent)
    : QChartView(new QChart, parent),
      plot_(plot),
      chart_(chart()),
      time_(new QValueAxis),
      left_(new QValueAxis),
      right_(new QValueAxis),
      band_(new QRubberBand(QRubberBand::Rectangle, this)) {
  setRenderHint(QPainter::Antialiasing);
  setRubberBand(QChartView::NoRubberBand);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->addAxis(time_, Qt::AlignBottom);
  chart_->addAxis(left_, Qt::AlignLeft);
  chart_->addAxis(right_, Qt::AlignRight);
  for (QValueAxis* axis : {time_, left_, right_})
    axis->setLabelFormat(QStringLiteral("%.4g"));
  // The number of points drawn follows the plot area's width.
  connect(chart_, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
    if (static_cast<int>(area.width()) != pixels_)
      refresh();
  });
  rebuild();
}

void PlotView::rebuild() {
  for (QLineSeries* s : series_) {
    chart_->removeSeries(s);
    delete s;
  }
  series_.clear();
  for (const Curve& curve : plot_->curves()) {
    auto* s = new QLineSeries;
    s->setName(QString::fromStdString(curve.name));
    QPen pen{QColor(kColours[curve.output % std::size(kColours)])};
    pen.setWidthF(1.5);
    pen.setStyle(kRunStyles[curve.run % std::size(kRunStyles)]);
    s->setPen(pen);
    chart_->addSeries(s);
    s->attachAxis(time_);
    s->attachAxis(curve.rightAxis ? right_ : left_);
    series_.push_back(s);
  }
  const bool twoAxes = plot_->hasRightAxis();
  right_->setVisible(twoAxes);
  left_->setTitleText(twoAxes ? axisTitle(*plot_, false) : QString());
  right_->setTitleText(twoAxes ? axisTitle(*plot_, true) : QString());
  time_->setTitleText(plot_->runs().empty() ? QString()
                                            : QString::fromStdString(plot_->runs()[0].labels[0]));
  refresh();
}

void PlotView::refresh() {
  setAxisRange(time_, plot_->time());
  setAxisRange(left_, plot_->left());
  setAxisRange(right_, plot_->right());
  pixels_ = static_cast<int>(chart_->plotArea().width());
  int pixels = pixels_ > 0 ? pixels_ : std::max(width(), 640);
  const std::vector<Curve>& curves = plot_->curves();
  for (std::size_t i = 0; i < series_.size() && i < curves.size(); ++i) {
    std::vector<PlotPoint> points = plot_->points(curves[i], pixels);
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const PlotPoint& p : points)
      list.append(QPointF(p.x, p.y));
    series_[i]->replace(list);
  }
}

QPointF PlotView::fractions(const QPointF& position) const {
  QRectF area = chart_->plotArea();
  if (area.width() <= 0 || area.height() <= 0)
    return QPointF(0.5, 0.5);
  return QPointF((position.x() - area.left()) / area.width(),
                 (area.bottom() - position.y()) / area.height());
}

void PlotView::changed() {
  refresh();
  emit viewChanged();
}

void PlotView::wheelEvent(QWheelEvent* event) {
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
  bool pan = event->button() == Qt::RightButton || event->button() == Qt::MiddleButton ||
             (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
  if (pan) {
    mode_ = Mode::kPan;
    setCursor(Qt::ClosedHandCursor);
  } else if (event->button() == Qt::LeftButton) {
    mode_ = Mode::kZoomBand;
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
    emit readoutChanged(QString::fromStdString(plot_->readout(t.lo + f.x() * t.span(), f.y())));
  } else {
    emit readoutChanged(QString());
  }
  event->accept();
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
  if (mode_ == Mode::kZoomBand) {
    band_->hide();
    QRect band = QRect(pressed_, event->position().toPoint()).normalized();
    if (band.width() >= kSmallestBand && band.height() >= kSmallestBand) {
      QRectF area = chart_->plotArea();
      QRectF inside = QRectF(band).intersected(area);
      if (!inside.isEmpty()) {
        QPointF from = fractions(inside.bottomLeft());
        QPointF to = fractions(inside.topRight());
        plot_->zoomTo(from.x(), to.x(), from.y(), to.y());
        changed();
      }
    }
  }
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
    case Qt::Key_Left: plot_->pan(-kPanStep, 0); break;
    case Qt::Key_Right: plot_->pan(kPanStep, 0); break;
    case Qt::Key_Up: plot_->pan(0, kPanStep); break;
    case Qt::Key_Down: plot_->pan(0, -kPanStep); break;
    case Qt::Key_Plus: plot_->zoom(kZoomStep, 0.5, 0.5); break;
    case Qt::Key_Minus: plot_->zoom(1 / kZoomStep, 0.5, 0.5); break;
    case Qt::Key_Home: plot_->resetView(); break;
    default: QChartView::keyPressEvent(event); return;
  }
  changed();
}
