// The workbench's full set of dialogs: those of the model and the output variables, with "計算開始",
// RUN_KIR, the equation viewer, the results viewer and help going to the window's runs.
#pragma once

#include "kirt_dialogs.h"
#include "window_run.h"

/// "計算開始" as the window runs it: the output file name dialog, progress, the final message.
class WindowDrawnModelRun : public DrawnModelRun {
 public:
  WindowDrawnModelRun(WindowRun& run, UserQuestions& questions) : run_(run), questions_(questions) {}
  bool run(QWidget* owner, BondGraphModel& model, WorkbenchState& state) override;

 private:
  WindowRun& run_;
  UserQuestions& questions_;
};

class RunDialogs : public KirtDialogs {
 public:
  /// Base classes are built first: `drawnRun_` is only bound here, used once running.
  RunDialogs(UserQuestions& questions, FileAccess& files);

  bool runFromKirFile(QWidget* owner, WorkbenchState& state) override;
  bool showHelp(QWidget* owner, const WorkbenchState& state) override;
  bool showEquations(QWidget* owner, BondGraphModel& model, WorkbenchState& state,
                     bool differential) override;
  bool startResultsViewer(QWidget* owner, const WorkbenchState& state) override;

  WindowRun& windowRun() { return windowRun_; }

 private:
  UserQuestions& questions_;
  WindowRun windowRun_;
  WindowDrawnModelRun drawnRun_;
};
