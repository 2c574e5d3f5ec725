// The dialogs KIRT opens.
#include "kirt_dialogs.h"

#include <QDir>

#include "element_parameter_dialog.h"
#include "initial_value_dialog.h"
#include "input_exp_result_dialog.h"
#include "out_variable_dialog.h"
#include "output_setting_dialog.h"
#include "select_compiler_dialog.h"
#include "stroke_select_dialog.h"
#include "time_step_dialog.h"

namespace {

/// "kirn.ini" in the working folder, taken afresh each time.
std::string iniPathOf(const WorkbenchState& state) {
  // With no start path set, the process's current folder at the time of the call is used instead.
  const std::string folder = state.settings.startPath.empty() ? QDir::currentPath().toStdString()
                                                              : state.settings.startPath;
  // The settings file name is joined with a slash, so a start path of "/home/u/work" gives
  // "/home/u/work/" followed by the name.
  return folder + "/" + kSettingsFileName;
}

}  // namespace

bool KirtDialogs::editElement(QWidget* owner, BondGraphModel& model, int element,
                              const WorkbenchState& state) {
  ElementParameterDialog dialog(model, element, state.compilerType, questions_, owner);
  // True only when the dialog was accepted; the dialog is the one that writes to `model`.
  return dialog.exec() == QDialog::Accepted;
}

bool KirtDialogs::editInitialValue(QWidget* owner, BondGraphModel& model, int bond,
                                   const WorkbenchState& state) {
  InitialValueDialog dialog(model, bond, state.compilerType, questions_, owner);
  return dialog.exec() == QDialog::Accepted;
}

bool KirtDialogs::chooseStroke(QWidget* owner, const BondGraphModel& model, int tail, int head,
                               bool preselected, bool* strokeAtHead) {
  StrokeSelectDialog dialog(model, tail, head, preselected, owner);
  // On a rejected dialog `*strokeAtHead` is left unwritten, so the caller must read it only after
  // a true result.
  if (dialog.exec() != QDialog::Accepted) return false;
  *strokeAtHead = dialog.strokeAtHead();
  return true;
}

bool KirtDialogs::selectCompiler(QWidget* owner, WorkbenchState& state) {
  // The dialog writes the chosen compiler type straight into `state` through the pointer, and
  // reads and writes the settings file through `files_`.
  SelectCompilerDialog dialog(files_, iniPathOf(state), &state.compilerType, questions_, owner);
  dialog.exec();
  // True whatever the dialog's outcome, so callers cannot tell a cancel from a choice.
  return true;
}

bool KirtDialogs::outputVariables(QWidget* owner, BondGraphModel& model, WorkbenchState& state) {
  // The run callback may be called any number of times while the dialog is open; `started` keeps
  // the result of the last call and stays false if no run was asked for.
  bool started = false;
  OutputSettingDialog dialog(
      model,
      [&](QWidget* runOwner) {
        started = run_.runDrawnModel(runOwner, model, state);
        return started;
      },
      questions_, owner);
  // The dialog's own result is ignored: only whether a run started is reported.
  dialog.exec();
  return started;
}

bool KirtDialogs::numericalConditions(QWidget* owner, BondGraphModel& model,
                                      const WorkbenchState& state) {
  TimeStepDialog dialog(model, state.compilerType, questions_, owner);
  return dialog.exec() == QDialog::Accepted;
}

bool KirtDialogs::experimentalData(QWidget* owner, BondGraphModel& model, WorkbenchState& state) {
  // The start path is passed as the data folder even when it is empty, without the current-folder
  // fallback that iniPathOf applies.
  InputExpResultDialog dialog(model, state.compilerType,
                              QString::fromStdString(state.settings.startPath), questions_, owner);
  return dialog.exec() == QDialog::Accepted;
}

bool KirtDialogs::runFromKirFile(QWidget* owner, BondGraphModel& model, WorkbenchState& state) {
  return run_.runFromKirFile(owner, model, state);
}

bool KirtDialogs::showHelp(QWidget* owner, const WorkbenchState& state) {
  return run_.showHelp(owner, state);
}

bool KirtDialogs::showEquations(QWidget* owner, BondGraphModel& model, WorkbenchState& state,
                                bool differential) {
  return run_.showEquations(owner, model, state, differential);
}

// A log window returned by the run side counts as shown.
bool KirtDialogs::showRunLog(QWidget* owner) { return run_.showLog(owner) != nullptr; }

int KirtDialogs::quickRun(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                          const std::string& name, ResultsDock& dock) {
  return run_.quickRun(owner, model, state, name, dock);
}

bool KirtDialogs::startResultsViewer(QWidget* owner, const WorkbenchState& state) {
  return run_.startResultsViewer(owner, state);
}
