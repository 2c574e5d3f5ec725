// The results dock: the curves of the last quick run drawn by Graph's plot view, over the
// runs the user kept, with a line for the run's message (an error names what failed) and a
// line for its progress.
#pragma once

#include <QDockWidget>
#include <QString>
#include <string>

#include "plot.h"
#include "results_file.h"

class PlotView;
class QHBoxLayout;
class QLabel;
class QEvent;
class QPushButton;

class ResultsDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit ResultsDock(QWidget* parent = nullptr);

  /// Draw `run` as the current run, named `label`, over the kept runs. The previous current run
  /// goes; when it had the same label the view keeps its zoom (a re-run redraws in place).
  /// The message line is cleared. Return false (message shown) for a run without rows or outputs.
  bool showRun(RunResults run, const QString& label);
  /// Read a results file and draw it as showRun does; a file that cannot be read leaves the
  /// curves as they are and shows the reader's message.
  bool showRunFile(const std::string& path, const QString& label);
  /// Pin the current run: it stays drawn under the next ones. False when there is none.
  bool keepCurrent();
  /// Forget the kept runs (the current one stays).
  void clearKept();
  /// A message under the plot; an error is drawn in red and removes the current run's curves,
  /// so that no curve of an older run passes for this one's.
  void showMessage(const QString& text, bool error);
  /// The progress line (empty hides it).
  void setProgressText(const QString& text);
  /// A panel beside the plot (at its right), owned by the dock from then on.
  void addSidePanel(QWidget* panel);

  /// The folder holding the last good quick run's program "temp" and its "temp.PAR" (a scratch
  /// folder of the workbench, not the working folder); empty before the first. Running "./temp"
  /// there re-runs the model without translating or compiling; it writes "temp.csv" there.
  const QString& programFolder() const { return programFolder_; }
  void setProgramFolder(const QString& folder) { programFolder_ = folder; }

  bool hasCurrent() const { return current_ >= 0; }
  int keptCount() const;
  Plot& plot() { return plot_; }
  PlotView* plotView() const { return view_; }
  QString message() const;
  bool messageIsError() const { return error_; }
  QString progressText() const;
  QPushButton* keepButton() const { return keep_; }
  /// "中止": shown while a quick run's programs work; the run connects it to its runner.
  QPushButton* stopButton() const { return stop_; }

 signals:
  /// The message area was clicked while it showed an error.
  void errorClicked();
  /// A quick run has ended: `good` when its curves are shown (and programFolder() holds its
  /// program), false when the message line says why not.
  void runFinished(bool good);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// The title and the buttons follow the interface language; the message line keeps the
  /// language it was made in.
  void changeEvent(QEvent* event) override;

 private:
  void setTexts();
  void redraw(bool rebuilt);

  Plot plot_;
  PlotView* view_;
  QLabel* message_;
  QLabel* progress_;
  QPushButton* keep_;
  QPushButton* clear_;
  QPushButton* stop_;
  QHBoxLayout* row_;
  int current_ = -1;  ///< index of the current run in plot_, -1 when none
  QString currentLabel_;
  int serial_ = 0;  ///< makes each shown run's identity distinct from the kept ones'
  bool error_ = false;
  QString programFolder_;
};
