// What the results window shows: the open runs, the outputs picked, the visible ranges and the
// axis each curve is drawn against. The window only turns events into these calls and draws.
#pragma once

#include <string>
#include <vector>

#include "decimate.h"
#include "results_file.h"

struct Range {
  double lo = 0;
  double hi = 1;
  double span() const { return hi - lo; }
  bool operator==(const Range&) const = default;
};

/// One output of one run as drawn.
struct Curve {
  int run = 0;     ///< index into Plot::runs()
  int column = 1;  ///< the run's column, 1 for its first output
  int output = 0;  ///< index into Plot::outputLabels(), for its colour
  std::string
      name;  ///< legend name: the output's title, with the run's name once two runs are open
  bool rightAxis = false;
};

/// Which curves go on the second (right) axis, from the largest size of each curve's values:
/// none when no two neighbouring sizes lie an order of magnitude (a factor of ten) apart;
/// otherwise the curves below the widest gap between sizes. Curves that are zero throughout
/// stay on the left.
std::vector<bool> splitAxes(const std::vector<double>& magnitudes);

class Plot {
 public:
  /// Add a run. A run read from the same path is replaced in its place (a reload); a new name
  /// equal to an open run's gets " (2)", " (3)"... Its outputs not seen before are shown, up
  /// to kShownAtFirst outputs shown in all.
  /// The view is fitted to the runs shown. Return the run's index.
  int addRun(RunResults run);
  void closeRun(int index);
  /// Close every run.
  void clear();
  /// The run at `index` read again (its file was rewritten): the view stays where it is
  /// unless it showed everything, when it is fitted to the new results.
  void reloadRun(int index, RunResults run);
  const std::vector<RunResults>& runs() const { return runs_; }
  bool runShown(int index) const { return runShown_[index]; }
  void setRunShown(int index, bool shown);

  /// Output labels of every open run, in the order they first appear.
  const std::vector<std::string>& outputLabels() const { return labels_; }
  /// An output as lists and legends name it: its label and, where a run knows it, its
  /// element ("FL3 (I1)").
  std::string outputTitle(int output) const;
  bool outputShown(int output) const { return outputShown_[output]; }
  void setOutputShown(int output, bool shown);
  /// Show the outputs marked, hide the others, at once.
  void setOutputsShown(const std::vector<bool>& shown);
  /// Outputs new to the plot are shown until this many are; the rest start hidden.
  static constexpr int kShownAtFirst = 32;

  /// Allow a second axis (on by default); without it every curve uses the left axis.
  void setSecondAxisAllowed(bool allowed);
  bool secondAxisAllowed() const { return secondAxisAllowed_; }

  /// The curves shown, by output then by run.
  const std::vector<Curve>& curves() const { return curves_; }
  bool hasRightAxis() const;

  const Range& time() const { return time_; }
  const Range& left() const { return left_; }
  const Range& right() const { return right_; }

  /// Fit every range to the curves shown: the time to their runs, each value axis to its
  /// curves' values with a margin.
  void resetView();
  /// Zoom by `factor` (below 1 zooms in) about the point at the given fractions of the view
  /// (0 at the left or bottom, 1 at the right or top); both value axes zoom alike. A zoom
  /// that would leave a range narrower than the rounding of its numbers is not made.
  void zoom(double factor, double timeFraction, double valueFraction);
  /// Zoom to a rectangle given by fractions of the view (a rubber band); not made when it is
  /// too narrow, as for zoom().
  void zoomTo(double timeFrom, double timeTo, double valueFrom, double valueTo);
  /// Move the view by fractions of its size (positive: towards later times, higher values).
  void pan(double timeFraction, double valueFraction);

  /// The points of a curve to draw over the visible times on `pixels` columns.
  std::vector<PlotPoint> points(const Curve& curve, int pixels) const;
  /// For each curve shown, how many curves after it in curves() (drawn over it) run within
  /// `tolerance` pixels of it wherever both are in view, on a plot area of `width` x `height`
  /// pixels. Such a curve would be hidden; the view draws it wider, underneath.
  std::vector<int> coveredBy(int width, int height, double tolerance = 1.5) const;
  /// The read-out for the cursor at time t and value fraction (0 bottom, 1 top): the time and
  /// the value of the curve nearest to the cursor at that time, e.g. "T = 0.001   FL2 = 0.37".
  std::string readout(double t, double valueFraction) const;

  /// The visible part of the curves shown as a results file: T and one column per curve, the
  /// rows whose time is visible. Runs shown together must have the same times there; false
  /// with a message otherwise, or when nothing is shown.
  bool exportVisible(std::string* csv, std::string* err) const;

 private:
  void update();
  /// Forget the labels no open run has.
  void dropUnusedLabels();
  static void fit(Range* range, double lo, double hi);

  std::vector<RunResults> runs_;
  std::vector<bool> runShown_;
  std::vector<std::vector<BlockExtremes>> extremes_;  ///< per run, per column
  std::vector<std::string> labels_;
  std::vector<bool> outputShown_;
  std::vector<Curve> curves_;
  bool secondAxisAllowed_ = true;
  Range time_, left_, right_;
};
