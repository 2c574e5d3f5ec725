// The dialogs KIRT opens: the element parameter, causality and initial value dialogs, the
// compiler selection, the output variables and numerical conditions, and the experimental data;
// the runs, viewers and help through the window's run side.
#pragma once

#include "file_access.h"
#include "user_questions.h"
#include "window_run.h"
#include "workbench_dialogs.h"

class KirtDialogs : public WorkbenchDialogs {
 public:
  /// Refusals and messages go through `questions`; "kirn.ini" is read and written through
  /// `files`; "計算開始", RUN_KIR, the viewers and help go through `run`.
  KirtDialogs(UserQuestions& questions, FileAccess& files, WindowRun& run)
      : questions_(questions), files_(files), run_(run) {}

  bool editElement(QWidget* owner, BondGraphModel& model, int element,
                   const WorkbenchState& state) override;
  bool editInitialValue(QWidget* owner, BondGraphModel& model, int bond,
                        const WorkbenchState& state) override;
  bool chooseStroke(QWidget* owner, const BondGraphModel& model, int tail, int head,
                    bool preselected, bool* strokeAtHead) override;
  bool selectCompiler(QWidget* owner, WorkbenchState& state) override;
  bool outputVariables(QWidget* owner, BondGraphModel& model, WorkbenchState& state) override;
  bool numericalConditions(QWidget* owner, BondGraphModel& model,
                           const WorkbenchState& state) override;
  bool experimentalData(QWidget* owner, BondGraphModel& model, WorkbenchState& state) override;
  bool runFromKirFile(QWidget* owner, BondGraphModel& model, WorkbenchState& state) override;
  bool showHelp(QWidget* owner, const WorkbenchState& state) override;
  bool showEquations(QWidget* owner, BondGraphModel& model, WorkbenchState& state,
                     bool differential) override;
  bool startResultsViewer(QWidget* owner, const WorkbenchState& state) override;
  bool showRunLog(QWidget* owner) override;
  int quickRun(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
               const std::string& name, ResultsDock& dock) override;

 private:
  UserQuestions& questions_;
  FileAccess& files_;
  WindowRun& run_;
};
