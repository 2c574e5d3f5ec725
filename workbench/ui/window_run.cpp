// The window's side of runs, viewers and help.
#include "window_run.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>

#include "equation_viewer_launch.h"
#include "language_choice.h"
#include "file_access.h"
#include "folder_lock.h"
#include "out_variable_dialog.h"

namespace {

std::string defaultProgramFolder() {
  return QCoreApplication::applicationDirPath().toStdString();
}

std::string defaultIntegratorFolder() {
  const QString fromEnvironment = qEnvironmentVariable("KIRN_DATA_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment.toStdString();
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/kirn").toStdString();
}

QuestionIcon iconOf(RunStatus status) {
  return status == RunStatus::Finished || status == RunStatus::Cancelled ? QuestionIcon::Information
                                                                          : QuestionIcon::Warning;
}

}  // namespace

bool WindowRun::takeFolderLock(QWidget* owner, const std::string& folder, FolderLock* lock) {
  std::string err;
  if (lock->tryLock(folder, &err)) return true;
  questions_.ask(owner, QString::fromStdString(err), QCoreApplication::translate("KIRT", "エラー"), QuestionIcon::Warning,
                 QuestionButtons::Ok);
  return false;
}

WindowRun::WindowRun(UserQuestions& questions)
    : programFolder(defaultProgramFolder()),
      integratorFolder(defaultIntegratorFolder()),
      questions_(questions),
      runner_(std::make_unique<QtProcessRunner>()) {}

WindowRun::~WindowRun() {
  delete log_;
  delete help_;
}

RunRequest WindowRun::request(const WorkbenchState& state) const {
  RunRequest r;
  r.workFolder = state.settings.startPath;
  r.compilerType = static_cast<CompilerType>(state.compilerType);
  r.advanceMode = state.settings.advanceMode;
  r.programFolder = programFolder;
  r.integratorFolder = integratorFolder;
  r.integratorCache = defaultIntegratorCache();
  return r;
}

bool WindowRun::runDrawnModel(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                              const OutputNameQuestion& askName) {
  RunRequest r = request(state);
  r.autoTimeStep = model.autoTimeStep;
  r.stiff = model.stiffSolver;
  r.outFileName = model.outFileName.str();
  FolderLock lock;
  if (!takeFolderLock(owner, r.workFolder, &lock)) return false;
  DiskFileAccess files;
  readRunSettings(files, state.settings.iniPath, &r);
  RunOutcome outcome;
  {
    RunProgress progress(owner, questions_, *runner_, nameQuestion(askName, r));
    outcome = ::runDrawnModel(model, r, files, *runner_, progress);
  }
  model.outFileName.assign(outcome.outFileName);
  finish(owner, outcome, owner);
  return outcome.status != RunStatus::Refused;
}

bool WindowRun::runFromKirFile(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                               const OutputNameQuestion& askName) {
  bool ran = false;
  RunKirDialog dialog(kir_, questions_, QString::fromStdString(state.settings.startPath),
                      [&](const KirRunState& kir) {
                        RunRequest r = request(state);
                        r.outFileName = model.outFileName.str();
                        r.compilerType = kir.kirLanguage;
                        r.compileCommand = kir.kirCommand;
                        r.autoTimeStep = false;
                        FolderLock lock;
                        if (!takeFolderLock(&dialog, r.workFolder, &lock)) return;
                        DiskFileAccess files;
                        RunRequest folders;
                        readRunSettings(files, state.settings.iniPath, &folders);
                        r.folders = folders.folders;
                        RunOutcome outcome;
                        {
                          RunProgress progress(&dialog, questions_, *runner_,
                                               nameQuestion(askName, r));
                          outcome = runKirFile(kir.kirFileName, r, files, *runner_, progress);
                        }
                        model.outFileName.assign(outcome.outFileName);
                        finish(&dialog, outcome, owner);
                        ran = true;
                      },
                      owner);
  dialog.exec();
  return ran;
}

bool WindowRun::showEquations(QWidget* owner, const BondGraphModel& model,
                              const WorkbenchState& state, bool differential) {
  const RunRequest r = request(state);
  DiskFileAccess files;
  RunOutcome outcome;
  {
    RunProgress progress(owner, questions_, *runner_, nullptr);
    outcome = launchEquationViewer(
        model, differential ? EquationForm::Differential : EquationForm::Integral, r, files,
        *runner_, progress);
  }
  finish(owner, outcome, owner);
  return outcome.status == RunStatus::Finished;
}

bool WindowRun::startResultsViewer(QWidget* owner, const WorkbenchState& state) {
  RunRequest r;
  r.workFolder = state.settings.startPath;
  r.programFolder = programFolder;
  if (::startResultsViewer(r, *runner_)) return true;
  questions_.ask(owner, QCoreApplication::translate("KIRT", "Graphを起動できませんでした．"),
                 QCoreApplication::translate("KIRT", "エラー"), QuestionIcon::Warning,
                 QuestionButtons::Ok);
  return false;
}

bool WindowRun::showHelp(QWidget* owner, const WorkbenchState& state) {
  if (openHelpFile(state.settings.startPath, *runner_)) return true;
  if (!help_) help_ = new HelpWindow(languageCode(currentLanguage()), owner);
  help_->show();
  help_->raise();
  return true;
}

OutputNameQuestion WindowRun::nameQuestion(const OutputNameQuestion& askName,
                                           const RunRequest& request) {
  if (askName) return askName;
  // Where the pipeline files the results.
  const std::string prefix = filedCopyPath(request.workFolder, request.folders.data, "", "");
  return [this, prefix](QWidget* owner, std::string* name) {
    return askForOutputFileName(questions_, owner, name, prefix);
  };
}

RunLogWindow* WindowRun::showLog(QWidget* owner) {
  if (!log_) {
    log_ = new RunLogWindow(owner);
    log_->showOutcome(last_);
  }
  log_->show();
  log_->raise();
  return log_;
}

void WindowRun::finish(QWidget* owner, const RunOutcome& outcome, QWidget* logParent) {
  if (outcome.commands.empty() && outcome.status == RunStatus::Refused) {
    // A check refused: nothing ran, the log keeps the last run.
  } else {
    last_ = outcome;
    if (log_) log_->showOutcome(last_);
    if (outcome.status == RunStatus::Failed && !outcome.commands.empty()) showLog(logParent);
  }
  if (outcome.message.empty()) return;
  QString text = QString::fromStdString(outcome.message);
  if (!outcome.details.empty()) text += "\n\n" + messageDetails(outcome.details);
  questions_.ask(owner, text, QString::fromStdString(outcome.caption), iconOf(outcome.status),
                 QuestionButtons::Ok);
}
