// The dialogs the main window opens: one interface, so the window runs (and is tested) with
// any set of them. The main window owns the model and the workbench state and lends them to
// each call; a dialog changes only what its call names.
#pragma once

#include <string>

#include "bond_graph_model.h"
#include "workbench_state.h"

class QWidget;
class ResultsDock;

class WorkbenchDialogs {
 public:
  virtual ~WorkbenchDialogs() = default;

  /// "ELEMENT_PARAMETER_DIALOG" on element `element` (kind C to GY). Return true on OK.
  /// The window clears the element's warning mark afterwards, whatever the answer.
  virtual bool editElement(QWidget* owner, BondGraphModel& model, int element,
                           const WorkbenchState& state) = 0;
  /// "INITIAL_VALUE_DIALOG" on bond `bond`; the window has run PrepareInitialValue. Return
  /// true on OK.
  virtual bool editInitialValue(QWidget* owner, BondGraphModel& model, int bond,
                                const WorkbenchState& state) = 0;
  /// "STROKE_SELECT_DIALOG" for the bond from `tail` to `head` (a bond being made, or an
  /// existing one from the right button). `preselected` is the stroke side shown first.
  /// Return true with *strokeAtHead set on OK, false on Cancel.
  virtual bool chooseStroke(QWidget* owner, const BondGraphModel& model, int tail, int head,
                            bool preselected, bool* strokeAtHead) = 0;
  /// "SELECT_COMPILER": at start-up and from the menu; sets state.compilerType and the
  /// settings file. Return true when it was shown.
  virtual bool selectCompiler(QWidget* owner, WorkbenchState& state) = 0;
  /// "OUT_PUT_SETTING_DIALOG" (after the junction check passed); its "計算開始" runs the
  /// drawn model. Return true when a run was started.
  virtual bool outputVariables(QWidget* owner, BondGraphModel& model, WorkbenchState& state) = 0;
  /// "TIME_STEP_DIALOG": the numerical conditions. Return true on OK.
  virtual bool numericalConditions(QWidget* owner, BondGraphModel& model,
                                   const WorkbenchState& state) = 0;
  /// "INPUT_EXP_RESULT": experimental data of the elements. Return true on OK.
  virtual bool experimentalData(QWidget* owner, BondGraphModel& model, WorkbenchState& state) = 0;
  /// "RUN_KIR": run a chosen model description file. Return true when a run was started.
  virtual bool runFromKirFile(QWidget* owner, BondGraphModel& model, WorkbenchState& state) = 0;
  /// Help: the help file in the working folder, or the workbench's own help. Return true
  /// when something was shown.
  virtual bool showHelp(QWidget* owner, const WorkbenchState& state) = 0;
  /// Equation viewer launch in integral (`differential` false) or differential form.
  /// Return true when the viewer was started.
  virtual bool showEquations(QWidget* owner, BondGraphModel& model, WorkbenchState& state,
                             bool differential) = 0;
  /// Start the results viewer "Graph". Return true when it was started.
  virtual bool startResultsViewer(QWidget* owner, const WorkbenchState& state) = 0;
  /// The last run's log: the commands, the translator's listing and messages, the compiler's
  /// output ("R_Process.txt") and what the program printed. Return true when it was shown.
  virtual bool showRunLog(QWidget* owner) = 0;
  /// The quick run: the drawn model run and filed under `name` with no question and no
  /// message box, its curves or its error shown in `dock`. Return the element the error
  /// names (to be selected), or -1.
  virtual int quickRun(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                       const std::string& name, ResultsDock& dock) = 0;
};

/// Opens nothing: every call returns false (a bond that needs the causality question is then
/// abandoned). Used until the dialogs are there, and as a base for fakes in tests.
class NoWorkbenchDialogs : public WorkbenchDialogs {
 public:
  bool editElement(QWidget*, BondGraphModel&, int, const WorkbenchState&) override { return false; }
  bool editInitialValue(QWidget*, BondGraphModel&, int, const WorkbenchState&) override {
    return false;
  }
  bool chooseStroke(QWidget*, const BondGraphModel&, int, int, bool, bool*) override {
    return false;
  }
  bool selectCompiler(QWidget*, WorkbenchState&) override { return false; }
  bool outputVariables(QWidget*, BondGraphModel&, WorkbenchState&) override { return false; }
  bool numericalConditions(QWidget*, BondGraphModel&, const WorkbenchState&) override {
    return false;
  }
  bool experimentalData(QWidget*, BondGraphModel&, WorkbenchState&) override { return false; }
  bool runFromKirFile(QWidget*, BondGraphModel&, WorkbenchState&) override { return false; }
  bool showHelp(QWidget*, const WorkbenchState&) override { return false; }
  bool showEquations(QWidget*, BondGraphModel&, WorkbenchState&, bool) override { return false; }
  bool startResultsViewer(QWidget*, const WorkbenchState&) override { return false; }
  bool showRunLog(QWidget*) override { return false; }
  int quickRun(QWidget*, BondGraphModel&, const WorkbenchState&, const std::string&,
               ResultsDock&) override {
    return -1;
  }
};
