// The dialogs KIRT opens: the element parameter, causality and initial value dialogs, the
// compiler selection, the output variables and numerical conditions, and the experimental data.
#pragma once

#include "file_access.h"
#include "user_questions.h"
#include "workbench_dialogs.h"

/// The run of the drawn model behind "計算開始", started once the checks before it have passed.
class DrawnModelRun {
 public:
  virtual ~DrawnModelRun() = default;
  /// Translate, compile, simulate and file, showing the run's own questions and messages with
  /// `owner` (the output variables dialog) as their owner. Return false when the run refused
  /// to start (the dialog then stays open).
  virtual bool run(QWidget* owner, BondGraphModel& model, WorkbenchState& state) = 0;
};

class KirtDialogs : public NoWorkbenchDialogs {
 public:
  /// Refusals and messages go through `questions`; "kirn.ini" is read and written through
  /// `files`; "計算開始" starts `run`.
  KirtDialogs(UserQuestions& questions, FileAccess& files, DrawnModelRun& run)
      : questions_(questions), files_(files), run_(run) {}

  bool editElement(QWidget* owner, BondGraphModel& model, int element) override;
  bool editInitialValue(QWidget* owner, BondGraphModel& model, int bond) override;
  bool chooseStroke(QWidget* owner, const BondGraphModel& model, int tail, int head,
                    bool preselected, bool* strokeAtHead) override;
  bool selectCompiler(QWidget* owner, WorkbenchState& state) override;
  bool outputVariables(QWidget* owner, BondGraphModel& model, WorkbenchState& state) override;
  bool numericalConditions(QWidget* owner, BondGraphModel& model) override;
  bool experimentalData(QWidget* owner, BondGraphModel& model, WorkbenchState& state) override;

 private:
  UserQuestions& questions_;
  FileAccess& files_;
  DrawnModelRun& run_;
};
