// The plot's runs, picked outputs, view ranges and axes.
#include "plot.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "graph_texts.h"
#include "number_text.h"

namespace {

/// A factor of ten between the sizes of curves puts them on separate axes.
constexpr double kAxisGapDecades = 1.0;
/// Space left above and below the values when an axis is fitted, as a part of their span.
constexpr double kMargin = 0.05;
/// Values closer than this part of their size are flat on the plot.
constexpr double kFlat = 1e-9;

}  // namespace

// Curves go on two axes only when their sizes fall into two groups. The log10 magnitudes are
// sorted, and the widest gap between neighbours is found. If that gap is at least kAxisGapDecades,
// every curve at or below it goes to the right axis. For example, magnitudes 0.5, 2 and 3000 give
// logs -0.30, 0.30 and 3.48, so the widest gap lies above 0.30: 0.5 and 2 go right and 3000 stays
// left. Magnitudes that are zero, negative or NaN take no part and stay left.
std::vector<bool> splitAxes(const std::vector<double>& magnitudes) {
  std::vector<bool> right(magnitudes.size(), false);
  std::vector<double> decades;
  for (double m : magnitudes)
    if (m > 0)
      decades.push_back(std::log10(m));
  // With fewer than two positive magnitudes there is no gap to split at.
  if (decades.size() < 2)
    return right;
  std::sort(decades.begin(), decades.end());
  double widest = 0, below = 0;
  for (std::size_t i = 1; i < decades.size(); ++i) {
    double gap = decades[i] - decades[i - 1];
    // The strict comparison keeps the lowest of several equal gaps.
    if (gap > widest)
      widest = gap, below = decades[i - 1];
  }
  if (widest < kAxisGapDecades)
    return right;
  for (std::size_t i = 0; i < magnitudes.size(); ++i)
    right[i] = magnitudes[i] > 0 && std::log10(magnitudes[i]) <= below;
  return right;
}

// A run whose path is already open replaces that run in place and keeps its name. Otherwise it is
// appended under a free name. The loop tries the base name, then "base (2)", "base (3)" and so on.
// For example, with "a" and "a (2)" open, it ends at "a (3)". The result is the run's index in
// runs_.
int Plot::addRun(RunResults run) {
  assert(run.rows() > 0 && run.outputs() > 0);
  int index = -1;
  for (std::size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i].path == run.path)
      index = static_cast<int>(i);
  if (index < 0) {
    std::string base = run.name;
    for (int n = 2;; ++n) {
      bool taken = std::any_of(runs_.begin(), runs_.end(),
                               [&](const RunResults& open) { return open.name == run.name; });
      if (!taken)
        break;
      run.name = base + " (" + std::to_string(n) + ")";
    }
    index = static_cast<int>(runs_.size());
    runs_.push_back(std::move(run));
    runShown_.push_back(true);
    // runs_, runShown_ and extremes_ stay parallel, one entry per run.
    extremes_.emplace_back();
  } else {
    run.name = runs_[index].name;
    runs_[index] = std::move(run);
  }
  const RunResults& added = runs_[index];
  // Each column's blockExtremes summary is rebuilt from the new data; points() hands it to
  // decimate.
  extremes_[index].clear();
  for (const std::vector<double>& column : added.columns)
    extremes_[index].push_back(blockExtremes(column.data(), column.size()));
  // Column 0 is time, so outputs start at 1. Labels already known keep their shown state; a new
  // one is shown only while fewer than kShownAtFirst are shown.
  for (std::size_t c = 1; c < runs_[index].labels.size(); ++c) {
    const std::string& label = runs_[index].labels[c];
    if (std::find(labels_.begin(), labels_.end(), label) == labels_.end()) {
      labels_.push_back(label);
      // A run of hundreds of outputs shows its first ones; the others are picked in the list.
      outputShown_.push_back(std::count(outputShown_.begin(), outputShown_.end(), true) <
                             kShownAtFirst);
    }
  }
  dropUnusedLabels();  // a run read again may have lost outputs
  // Adding a run refits the whole view and so drops any zoom; reloadRun puts it back when wanted.
  resetView();
  return index;
}

// The index must name an open run. Labels that only this run had are dropped together with their
// shown flags.
void Plot::closeRun(int index) {
  runs_.erase(runs_.begin() + index);
  runShown_.erase(runShown_.begin() + index);
  extremes_.erase(extremes_.begin() + index);
  dropUnusedLabels();
  resetView();
}

// With no runs left, dropUnusedLabels empties labels_ and outputShown_.
void Plot::clear() {
  runs_.clear();
  runShown_.clear();
  extremes_.clear();
  dropUnusedLabels();
  resetView();
}

// The view is compared with the one resetView would fit, to tell whether the user has zoomed or
// panned. A view that was fitted is refitted to the new data, so it follows a growing file. A
// moved view is put back as it was.
void Plot::reloadRun(int index, RunResults run) {
  const Range time = time_, left = left_, right = right_;
  resetView();
  const bool fitted = time == time_ && left == left_ && right == right_;
  // Copying the old path makes addRun find the run and replace it in place under its old name.
  run.path = runs_[index].path;
  addRun(std::move(run));  // replaces it in place, and fits the view
  if (!fitted) {
    time_ = time;
    left_ = left;
    right_ = right;
  }
}

// The title is the label followed, in brackets, by the element that the first run with one names
// for that column. Runs with no element for it are passed over.
std::string Plot::outputTitle(int output) const {
  const std::string& label = labels_[output];
  const std::string& title = label;
  for (const RunResults& run : runs_) {
    auto at = std::find(run.labels.begin() + 1, run.labels.end(), label);
    std::size_t column = static_cast<std::size_t>(at - run.labels.begin());
    // elements may be shorter than labels, and an empty entry means no element is named.
    if (at != run.labels.end() && column < run.elements.size() && !run.elements[column].empty())
      return title + " (" + run.elements[column] + ")";
  }
  return title;
}

void Plot::dropUnusedLabels() {
  // The walk runs backwards so that erasing an entry does not shift the indices still to be
  // visited. labels_ and outputShown_ are erased together.
  for (std::size_t o = labels_.size(); o-- > 0;) {
    bool used = std::any_of(runs_.begin(), runs_.end(), [&](const RunResults& run) {
      return std::find(run.labels.begin() + 1, run.labels.end(), labels_[o]) != run.labels.end();
    });
    if (!used) {
      labels_.erase(labels_.begin() + o);
      outputShown_.erase(outputShown_.begin() + o);
    }
  }
}

void Plot::setRunShown(int index, bool shown) {
  // The time range depends on which runs are shown, so everything is refitted.
  runShown_[index] = shown;
  resetView();
}

void Plot::setOutputShown(int output, bool shown) {
  outputShown_[output] = shown;
  // Outputs do not change the time span, so the time range is kept while the value axes are
  // refitted.
  Range keep = time_;
  resetView();
  time_ = keep;
}

void Plot::setOutputsShown(const std::vector<bool>& shown) {
  // Extra flags in `shown`, and outputs beyond its end, are left alone.
  for (std::size_t o = 0; o < outputShown_.size() && o < shown.size(); ++o)
    outputShown_[o] = shown[o];
  Range keep = time_;
  resetView();
  time_ = keep;
}

void Plot::setSecondAxisAllowed(bool allowed) {
  secondAxisAllowed_ = allowed;
  Range keep = time_;
  resetView();
  time_ = keep;
}

bool Plot::hasRightAxis() const {
  return std::any_of(curves_.begin(), curves_.end(), [](const Curve& c) { return c.rightAxis; });
}

void Plot::update() {
  // One curve is built for each shown output in each shown run that has that label, ordered by
  // output, then by run.
  curves_.clear();
  const bool severalRuns = runs_.size() > 1;
  for (std::size_t o = 0; o < labels_.size(); ++o) {
    if (!outputShown_[o])
      continue;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
      if (!runShown_[r])
        continue;
      const std::vector<std::string>& labels = runs_[r].labels;
      auto at = std::find(labels.begin() + 1, labels.end(), labels_[o]);
      if (at == labels.end())
        continue;
      Curve curve;
      curve.run = static_cast<int>(r);
      curve.column = static_cast<int>(at - labels.begin());
      curve.output = static_cast<int>(o);
      // An unlabelled column is named by its 1-based position; column index 3 becomes "column 4".
      curve.name = labels_[o].empty() ? "column " + std::to_string(curve.column + 1)
                                      : outputTitle(static_cast<int>(o));
      // Counts all runs, shown or not.
      if (severalRuns)
        curve.name += " (" + runs_[r].name + ")";
      curves_.push_back(curve);
    }
  }
  // Returns before any rightAxis is assigned.
  if (!secondAxisAllowed_)
    return;
  std::vector<double> magnitudes;
  for (const Curve& c : curves_) {
    const RunResults& run = runs_[c.run];
    // A curve's magnitude covers its whole run, not just the view. A column running from -40 to 5
    // gives 40.
    magnitudes.push_back(
        std::max(std::abs(run.minimum[c.column]), std::abs(run.maximum[c.column])));
  }
  std::vector<bool> right = splitAxes(magnitudes);
  for (std::size_t i = 0; i < curves_.size(); ++i)
    curves_[i].rightAxis = right[i];
}

// A margin of kMargin is added on each side; lo > hi or NaN ends leaves an empty Range. For lo=0
// and hi=10 the range becomes [-0.5, 10.5]. A flat span takes 5% of the larger end instead:
// 200..200 gives [190, 210], and 0..0 gives [-1, 1].
void Plot::fit(Range* range, double lo, double hi) {
  if (!(lo <= hi)) {  // nothing to fit
    *range = Range{};
    return;
  }
  double margin = (hi - lo) * kMargin;
  // Values that differ only in their last digits are shown as the constant they are to the
  // eye: an axis cannot label a range near the rounding of its numbers.
  if (!(margin > kFlat * std::max(std::abs(lo), std::abs(hi))))
    margin = lo == 0 && hi == 0 ? 1 : std::max(std::abs(lo), std::abs(hi)) * kMargin;
  *range = Range{lo - margin, hi + margin};
}

void Plot::resetView() {
  // update must run first, because the axis each curve is on decides which range it widens.
  update();
  constexpr double kNone = std::numeric_limits<double>::infinity();
  double t0 = kNone, t1 = -kNone;
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    if (!runShown_[r])
      continue;
    t0 = std::min(t0, runs_[r].minimum[0]);
    t1 = std::max(t1, runs_[r].maximum[0]);
  }
  // A real time span is used exactly, without a margin. A single instant, or no shown runs (inf,
  // -inf), goes through fit.
  if (t0 < t1)
    time_ = Range{t0, t1};
  else
    fit(&time_, t0, t1);
  double lo[2] = {kNone, kNone}, hi[2] = {-kNone, -kNone};
  for (const Curve& c : curves_) {
    // rightAxis indexes lo and hi as 0 for the left axis and 1 for the right. An axis with no
    // curves keeps infinite bounds, which fit turns into an empty Range.
    lo[c.rightAxis] = std::min(lo[c.rightAxis], runs_[c.run].minimum[c.column]);
    hi[c.rightAxis] = std::max(hi[c.rightAxis], runs_[c.run].maximum[c.column]);
  }
  fit(&left_, lo[0], hi[0]);
  fit(&right_, lo[1], hi[1]);
}

namespace {

/// A range the axes can still divide: finite and wider than the rounding of its ends.
bool usable(const Range& r) {
  // zoom and zoomTo drop the whole step when any new range would be infinite or narrower than
  // 1e-12 of its ends.
  return std::isfinite(r.lo) && std::isfinite(r.hi) &&
         r.span() > 1e-12 * std::max(std::abs(r.lo), std::abs(r.hi));
}

}  // namespace

// factor below 1 zooms in, and the point at the given fractions stays where it is on screen. For a
// range [0, 10] with fraction 0.2 and factor 0.5, the fixed point is 2 and the new range is [1,
// 6]. Both value axes share valueFraction.
void Plot::zoom(double factor, double timeFraction, double valueFraction) {
  auto scale = [factor](Range r, double fraction) {
    double fixed = r.lo + fraction * r.span();
    return Range{fixed - (fixed - r.lo) * factor, fixed + (r.hi - fixed) * factor};
  };
  Range t = scale(time_, timeFraction), l = scale(left_, valueFraction);
  Range r = scale(right_, valueFraction);
  if (usable(t) && usable(l) && usable(r))
    time_ = t, left_ = l, right_ = r;
}

// The from and to values are fractions of the current ranges and may come in either order. For a
// time range [0, 100], from 0.6 to 0.2 gives [20, 60].
void Plot::zoomTo(double timeFrom, double timeTo, double valueFrom, double valueTo) {
  auto part = [](Range r, double from, double to) {
    if (from > to)
      std::swap(from, to);
    return Range{r.lo + from * r.span(), r.lo + to * r.span()};
  };
  Range t = part(time_, timeFrom, timeTo), l = part(left_, valueFrom, valueTo);
  Range r = part(right_, valueFrom, valueTo);
  if (usable(t) && usable(l) && usable(r))
    time_ = t, left_ = l, right_ = r;
}

// The ranges shift by a fraction of their own span, without the usable check. For example, [0, 10]
// panned by -0.1 becomes [-1, 9].
void Plot::pan(double timeFraction, double valueFraction) {
  auto shift = [](Range* r, double fraction) {
    double by = fraction * r->span();
    *r = Range{r->lo + by, r->hi + by};
  };
  shift(&time_, timeFraction);
  shift(&left_, valueFraction);
  shift(&right_, valueFraction);
}

std::vector<PlotPoint> Plot::points(const Curve& curve, int pixels) const {
  const RunResults& run = runs_[curve.run];
  std::vector<PlotPoint> out;
  // Only rows within time_ are reduced to what `pixels` columns can show.
  decimate(run.columns[0].data(), run.columns[curve.column].data(), run.rows(), time_.lo, time_.hi,
           pixels, &extremes_[curve.run][curve.column], &out);
  return out;
}

// For each curve, counts the other curves that stay within `tolerance` pixels of it at every
// sampled column where both have values, with at least one such column shared. Every coinciding
// pair adds one to its lower index. Fewer than two curves or an empty area returns all zeros.
std::vector<int> Plot::coveredBy(int width, int height, double tolerance) const {
  const std::size_t n = curves_.size();
  std::vector<int> covered(n, 0);
  if (n < 2 || width <= 0 || height <= 0)
    return covered;
  // Each curve's height on screen at evenly spread columns; NaN where its run has no value.
  constexpr int kSamples = 64;
  const int samples = std::min(kSamples, width);
  std::vector<std::vector<double>> heights(n, std::vector<double>(samples));
  for (std::size_t i = 0; i < n; ++i) {
    const Curve& c = curves_[i];
    const RunResults& run = runs_[c.run];
    const Range& axis = c.rightAxis ? right_ : left_;
    for (int k = 0; k < samples; ++k) {
      // Samples sit at column centres: with width 640 there are 64 of them, the first at 0.5/64 of
      // the time span.
      double t = time_.lo + (k + 0.5) / samples * time_.span();
      heights[i][k] =
          t < run.minimum[0] || t > run.maximum[0]
              ? std::numeric_limits<double>::quiet_NaN()
              : (valueAt(run.columns[0].data(), run.columns[c.column].data(), run.rows(), t) -
                 axis.lo) /
                    axis.span() * height;
    }
  }
  // Curves in order of their height at their first column in view, so that only neighbours
  // within the tolerance there need comparing.
  auto first = [&](std::size_t i) {
    for (double h : heights[i])
      if (!std::isnan(h))
        return h;
    // A curve with no value in view sorts last and is skipped.
    return std::numeric_limits<double>::infinity();
  };
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i)
    order[i] = i;
  std::vector<double> key(n);
  for (std::size_t i = 0; i < n; ++i)
    key[i] = first(i);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return key[a] < key[b]; });
  auto coincide = [&](std::size_t a, std::size_t b) {
    int common = 0;
    for (int k = 0; k < samples; ++k) {
      double ha = heights[a][k], hb = heights[b][k];
      if (std::isnan(ha) || std::isnan(hb))
        continue;
      if (std::abs(ha - hb) > tolerance)
        return false;
      ++common;
    }
    return common > 0;
  };
  for (std::size_t at = 0; at < n; ++at) {
    std::size_t a = order[at];
    if (!std::isfinite(key[a]))
      continue;
    // Curves whose runs begin at different times in view are ordered by different columns
    // and may be missed; a curve over another of a different run has its line style anyway.
    for (std::size_t next = at + 1; next < n && key[order[next]] - key[a] <= tolerance; ++next) {
      std::size_t b = order[next];
      if (coincide(a, b))
        ++covered[std::min(a, b)];
    }
  }
  return covered;
}

// Shows T to 6 significant digits, plus the curve whose value at t is vertically nearest
// valueFraction on its own axis. Runs that do not reach t are skipped, and on a tie the earlier
// curve is kept.
std::string Plot::readout(double t, double valueFraction) const {
  std::string text = "T = " + shortText(t, 6);
  const Curve* nearest = nullptr;
  double nearestValue = 0, distance = std::numeric_limits<double>::infinity();
  for (const Curve& c : curves_) {
    const RunResults& run = runs_[c.run];
    if (t < run.minimum[0] || t > run.maximum[0])
      continue;
    double value = valueAt(run.columns[0].data(), run.columns[c.column].data(), run.rows(), t);
    const Range& axis = c.rightAxis ? right_ : left_;
    double d = std::abs((value - axis.lo) / axis.span() - valueFraction);
    if (d < distance)
      nearest = &c, nearestValue = value, distance = d;
  }
  if (nearest)
    text += "   " + nearest->name + " = " + shortText(nearestValue, 6);
  return text;
}

// Writes the time in view and every curve as CSV. The header row is the time label of the first
// curve's run, then the curve names. csv is set only on success. Every curve's run must hold the
// same times within the view, or kRunTimesDiffer is reported.
bool Plot::exportVisible(std::string* csv, std::string* err) const {
  if (curves_.empty()) {
    *err = kNothingToExport;
    return false;
  }
  // The rows [first, last) of each run shown whose time lies in the view.
  struct Rows {
    std::size_t first, last;
  };
  std::vector<Rows> rows(runs_.size());
  int reference = -1;
  for (const Curve& c : curves_) {
    const std::vector<double>& t = runs_[c.run].columns[0];
    // lower_bound and upper_bound assume an ascending time column and keep both ends of the view,
    // lo and hi.
    rows[c.run].first = std::lower_bound(t.begin(), t.end(), time_.lo) - t.begin();
    rows[c.run].last = std::upper_bound(t.begin(), t.end(), time_.hi) - t.begin();
    if (reference < 0) {
      reference = c.run;
      continue;
    }
    const std::vector<double>& t0 = runs_[reference].columns[0];
    const Rows& a = rows[reference];
    const Rows& b = rows[c.run];
    // std::equal over three iterators reads as far as the first span, so the counts are compared
    // first.
    if (a.last - a.first != b.last - b.first ||
        !std::equal(t0.begin() + a.first, t0.begin() + a.last, t.begin() + b.first)) {
      *err = kRunTimesDiffer;
      return false;
    }
  }
  std::string text = csvField(runs_[reference].labels[0]);
  for (const Curve& c : curves_)
    text += "," + csvField(c.name);
  text += "\n";
  const Rows& r0 = rows[reference];
  for (std::size_t i = 0; i < r0.last - r0.first; ++i) {
    text += scientificText(runs_[reference].columns[0][r0.first + i]);
    for (const Curve& c : curves_)
      text += "," + scientificText(runs_[c.run].columns[c.column][rows[c.run].first + i]);
    text += "\n";
  }
  *csv = std::move(text);
  return true;
}
