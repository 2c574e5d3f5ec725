// The workbench's dialogs with the window's runs.
#include "run_dialogs.h"

#include "out_variable_dialog.h"

// The lambda is how this run asks for an output file name: it passes the parent and name to
// AskOutputFileName with questions_ and returns that answer.
bool WindowDrawnModelRun::run(QWidget* owner, BondGraphModel& model, WorkbenchState& state) {
  return run_.runDrawnModel(owner, model, state, [this](QWidget* parent, std::string* name) {
    return AskOutputFileName(questions_, parent, name);
  });
}

RunDialogs::RunDialogs(UserQuestions& questions, FileAccess& files)
    : KirtDialogs(questions, files, drawnRun_),
      questions_(questions),
      windowRun_(questions),
      drawnRun_(windowRun_, questions) {}

// A run from a KIR file asks for its output file name the same way as a drawn-model run.
bool RunDialogs::runFromKirFile(QWidget* owner, WorkbenchState& state) {
  return windowRun_.runFromKirFile(owner, state, [this](QWidget* parent, std::string* name) {
    return AskOutputFileName(questions_, parent, name);
  });
}

// Help, equations and the results viewer go straight to windowRun_, and their result is returned
// unchanged.
bool RunDialogs::showHelp(QWidget* owner, const WorkbenchState& state) {
  return windowRun_.showHelp(owner, state);
}

bool RunDialogs::showEquations(QWidget* owner, BondGraphModel& model, WorkbenchState& state,
                               bool differential) {
  return windowRun_.showEquations(owner, model, state, differential);
}

bool RunDialogs::startResultsViewer(QWidget* owner, const WorkbenchState& state) {
  return windowRun_.startResultsViewer(owner, state);
}
