// The window's side of runs, viewers and help.
#include "window_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

#include "equation_viewer_launch.h"
#include "error_element.h"
#include "language_choice.h"
#include "file_access.h"
#include "folder_lock.h"
#include "foreign_calls.h"
#include "out_variable_dialog.h"
#include "results_dock.h"

namespace {

std::string defaultProgramFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

std::string defaultIntegratorFolder() {
  // KIRN_DATA_DIR, when set and not empty, takes precedence. Otherwise the folder is share/kirn
  // beside the program's folder: a program in /opt/k/bin gives /opt/k/share/kirn.
  const QString fromEnvironment = qEnvironmentVariable("KIRN_DATA_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment.toStdString();
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/kirn").toStdString();
}

QuestionIcon iconOf(RunStatus status) {
  // Only a finished or a cancelled run gets the information icon; any other status gets the
  // warning icon.
  return status == RunStatus::Finished || status == RunStatus::Cancelled ? QuestionIcon::Information
                                                                         : QuestionIcon::Warning;
}

/// The quick run's side of the run's questions: the name is given, the compile's outcome goes
/// to the dock instead of a message box, and each step shows in the dock's progress line.
class QuickRunPrompts : public RunPrompts {
 public:
  QuickRunPrompts(ResultsDock& dock, std::string name) : dock_(dock), name_(std::move(name)) {}
  // Clears the dock's progress line when the quick run's scope ends, so the last step's text does
  // not stay shown under the results.
  ~QuickRunPrompts() override { dock_.setProgressText(QString()); }
  // The user is never asked: the run always gets the name the quick run was given.
  bool askOutputFileName(std::string* name) override {
    *name = name_;
    return true;
  }
  void showCompilationStatus(const std::string&, const std::string&, const std::string&) override {}
  void stepStarted(RunStep step) override {
    dock_.setProgressText(QString::fromStdString(runStepText(step)));
  }

 private:
  ResultsDock& dock_;
  std::string name_;
};

}  // namespace

// The lock is held by the caller's FolderLock, which must outlive the run. On failure the lock's
// message is shown and nothing runs.
bool WindowRun::takeFolderLock(QWidget* owner, const std::string& folder, FolderLock* lock) {
  std::string err;
  if (lock->tryLock(folder, &err)) return true;
  questions_.ask(owner, QString::fromStdString(err), QCoreApplication::translate("KIRT", "エラー"),
                 QuestionIcon::Warning, QuestionButtons::Ok);
  return false;
}

// Code that calls no function outside the math library passes without a question. Other code
// passes once its hash, taken over code and language, is in the trust file; otherwise the user is
// asked.
bool WindowRun::acceptModelCode(QWidget* owner, const std::string& code, CompilerType language) {
  const std::vector<std::string> calls = foreignCalls(code, language);
  if (calls.empty()) return true;
  DiskFileAccess files;
  const std::string hash = codeHash(code, language);
  if (isTrustedCode(files, trustFile, hash)) return true;
  const QString text =
      QCoreApplication::translate("KIRT",
                                  "このモデルの式は数学ライブラリにない関数を呼び出します:\n%1\n\n"
                                  "モデルはプログラムとして実行されます．信頼できる相手から"
                                  "受け取ったモデルだけを実行してください．実行しますか？")
          .arg(QString::fromStdString(callList(calls)));
  // Any answer but Yes refuses, closing the box included, which counts as No.
  if (questions_.ask(owner, text, QCoreApplication::translate("KIRT", "モデルの確認"),
                     QuestionIcon::Warning, QuestionButtons::YesNo) != Answer::Yes)
    return false;
  std::string err;
  if (!trustCode(files, trustFile, hash, &err))  // it runs; it is asked again next time
    questions_.ask(owner, QString::fromStdString(err),
                   QCoreApplication::translate("KIRT", "エラー"), QuestionIcon::Warning,
                   QuestionButtons::Ok);
  return true;
}

WindowRun::WindowRun(UserQuestions& questions)
    : programFolder(defaultProgramFolder()),
      integratorFolder(defaultIntegratorFolder()),
      trustFile(defaultTrustFile()),
      questions_(questions),
      runner_(std::make_unique<QtProcessRunner>()) {}

// The log and help windows are made lazily by showLog and showHelp and deleted here.
WindowRun::~WindowRun() {
  delete log_;
  delete help_;
}

// The parts of a run that every kind of run shares: folders from the settings, the compiler and
// the cached compiler versions.
RunRequest WindowRun::request(const WorkbenchState& state) const {
  RunRequest r;
  r.workFolder = state.settings.startPath;
  r.compilerType = static_cast<CompilerType>(state.compilerType);
  r.advanceMode = state.settings.advanceMode;
  r.programFolder = programFolder;
  r.integratorFolder = integratorFolder;
  r.integratorCache = defaultIntegratorCache();
  r.compilerVersions = compilerVersions_.get();
  return r;
}

bool WindowRun::runDrawnModel(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                              const OutputNameQuestion& askName) {
  RunRequest r = request(state);
  r.autoTimeStep = model.autoTimeStep;
  r.stiff = model.stiffSolver;
  r.outFileName = model.outFileName.str();
  // Order matters: the code is accepted first, then the folder is locked, then the settings are
  // read. The lock stays held until the function returns.
  if (!acceptModelCode(owner, modelCode(model, r.compilerType), r.compilerType)) return false;
  FolderLock lock;
  if (!takeFolderLock(owner, r.workFolder, &lock)) return false;
  DiskFileAccess files;
  readRunSettings(files, state.settings.iniPath, &r);
  RunOutcome outcome;
  {
    // The progress object is scoped so that its dialog is gone before finish shows a message.
    RunProgress progress(owner, questions_, *runner_, nameQuestion(askName, r));
    outcome = ::runDrawnModel(model, r, files, *runner_, progress);
  }
  // The name the run actually used goes back into the model, so the next run offers it.
  model.outFileName.assign(outcome.outFileName);
  finish(owner, outcome, owner);
  // Only a refused run returns false; a failed or a cancelled run still counts as run.
  return outcome.status != RunStatus::Refused;
}

// Returns the index of the element a failed run's errors name, or -1 on success, on a lock failure
// or when no element is named.
int WindowRun::quickRun(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                        const std::string& name, ResultsDock& dock) {
  (void)owner;
  RunRequest r = request(state);
  r.autoTimeStep = model.autoTimeStep;
  r.stiff = model.stiffSolver;
  r.outFileName = name;
  // The compiled program and its "temp.PAR" stay behind, so keepQuickRunProgram can hand them to
  // the tuning panel.
  r.keepProgram = true;
  r.resultsUnwatched = true;  // the dock reads them when the program has ended
  DiskFileAccess files;
  readRunSettings(files, state.settings.iniPath, &r);
  r.compileCommand =
      quickRunCompileCommand(files, state.settings.iniPath, r.compilerType, programOnPath("tcc"));
  const QString label = QString::fromStdString(name);
  FolderLock lock;
  std::string err;
  // A lock failure goes to the dock, not to a message box, and the dock is still told the run
  // ended.
  if (!lock.tryLock(r.workFolder, &err)) {
    dock.showMessage(QString::fromStdString(err), true);
    emit dock.runFinished(false);
    return -1;
  }
  RunOutcome outcome;
  {
    QuickRunPrompts prompts(dock, name);
    // The dock's stop button ends the running program, as the progress dialog's does.
    QPushButton* stop = dock.stopButton();
    stop->show();
    const QMetaObject::Connection c =
        QObject::connect(stop, &QPushButton::clicked, [this] { runner_->cancel(); });
    outcome = ::runDrawnModel(model, r, files, *runner_, prompts);
    QObject::disconnect(c);
    stop->hide();
  }
  // Follows the rule of finish: a check that refused before anything ran leaves the log showing
  // the previous run.
  if (!(outcome.commands.empty() && outcome.status == RunStatus::Refused)) keepLog(outcome);
  // Success needs all three: a finished run, a filed results file, and a dock that could read it.
  // Only then is the program kept for tuning.
  if (outcome.status == RunStatus::Finished && !outcome.filed.empty() &&
      dock.showRunFile(outcome.filed.front(), label)) {
    dock.setProgramFolder(keepQuickRunProgram(r.workFolder));
    emit dock.runFinished(true);
    return -1;
  }
  // On any other outcome the compiled program is removed from the work folder.
  files.removeFile((std::filesystem::path(r.workFolder) / "temp").string());
  int element = -1;
  if (outcome.status != RunStatus::Finished) {
    QString text = QString::fromStdString(outcome.message);
    if (!outcome.details.empty()) text += "\n" + messageDetails(outcome.details);
    // A cancelled run's message is shown as a note, while a failed or refused one is shown as an
    // error.
    dock.showMessage(text, outcome.status != RunStatus::Cancelled);
    std::string source;
    const char* sourceName = r.compilerType == CompilerType::Fortran ? "temp.f" : "temp.c";
    files.readFile((std::filesystem::path(r.workFolder) / sourceName).string(), &source);
    // The element is looked up from the details and the message together, with the generated C or
    // Fortran source as context.
    element = elementNamedByRunError(model, outcome.details + "\n" + outcome.message, source);
  }
  emit dock.runFinished(false);
  return element;
}

QString WindowRun::keepQuickRunProgram(const std::string& workFolder) {
  namespace fs = std::filesystem;
  const fs::path program = fs::path(workFolder) / "temp";
  // One scratch folder serves every quick run while this object lives, so each kept program
  // overwrites the last one.
  if (!programDir_) programDir_ = std::make_unique<QTemporaryDir>();
  std::error_code e;
  // If the scratch folder is not valid, nothing is kept, the program is still removed, and an
  // empty path is returned.
  bool kept = programDir_->isValid();
  const fs::path to = programDir_->path().toStdString();
  if (kept) {
    // A rename when both lie on one file system; else a copy that keeps the program's mode.
    fs::rename(program, to / "temp", e);
    if (e) kept = fs::copy_file(program, to / "temp", fs::copy_options::overwrite_existing, e);
    // "temp.PAR" is copied only when the program was kept, and it stays in the work folder.
    kept = kept && fs::copy_file(fs::path(workFolder) / "temp.PAR", to / "temp.PAR",
                                 fs::copy_options::overwrite_existing, e);
  }
  // Removes the work folder's program after a copy; after a rename it is already gone, and the
  // error is ignored.
  fs::remove(program, e);
  return kept ? programDir_->path() : QString();
}

void WindowRun::keepLog(const RunOutcome& outcome) {
  last_ = outcome;
  if (log_) log_->showOutcome(last_);
}

bool WindowRun::runFromKirFile(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                               const OutputNameQuestion& askName) {
  bool ran = false;
  // The callback runs for each run the dialog starts; `ran` is set only once a run reached finish.
  RunKirDialog dialog(
      kir_, questions_, QString::fromStdString(state.settings.startPath),
      [&](const KirRunState& kir) {
        RunRequest r = request(state);
        r.outFileName = model.outFileName.str();
        r.compilerType = kir.compilerType;
        r.compileCommand = kir.kirCommand;
        r.autoTimeStep = false;
        DiskFileAccess kirFile;
        std::string kirText;
        kirFile.readFile(kir.kirFileName, &kirText);  // unreadable: the run says so
        if (!acceptModelCode(&dialog, modelDescriptionCode(kirText), r.compilerType)) return;
        FolderLock lock;
        if (!takeFolderLock(&dialog, r.workFolder, &lock)) return;
        DiskFileAccess files;
        // Only the result folders are taken from the settings file; the rest comes from the state
        // and the dialog.
        RunRequest folders;
        readRunSettings(files, state.settings.iniPath, &folders);
        r.folders = folders.folders;
        RunOutcome outcome;
        {
          RunProgress progress(&dialog, questions_, *runner_, nameQuestion(askName, r));
          outcome = runKirFile(kir.kirFileName, r, files, *runner_, progress);
        }
        model.outFileName.assign(outcome.outFileName);
        // Messages appear over the dialog, while the log window belongs to the main window.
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
    // No output name is asked for the equation viewer.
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
  // Only the work and program folders are needed to start the viewer.
  if (::startResultsViewer(r, *runner_)) return true;
  questions_.ask(owner, QCoreApplication::translate("KIRT", "Graphを起動できませんでした．"),
                 QCoreApplication::translate("KIRT", "エラー"), QuestionIcon::Warning,
                 QuestionButtons::Ok);
  return false;
}

bool WindowRun::showHelp(QWidget* owner, const WorkbenchState& state) {
  if (openHelpFile(state.settings.startPath, *runner_)) return true;
  // Without a help file, a built-in window is made once, in the language current at that first
  // call, and is reused after that.
  if (!help_) help_ = new HelpWindow(languageCode(currentLanguage()), owner);
  help_->show();
  help_->raise();
  return true;
}

OutputNameQuestion WindowRun::nameQuestion(const OutputNameQuestion& askName,
                                           const RunRequest& request) {
  // A question the caller gives takes precedence over the default one.
  if (askName) return askName;
  // Where the pipeline files the results.
  const std::string prefix = filedCopyPath(request.workFolder, request.folders.results, "", "");
  // The default asks through the window's questions, showing the folder the pipeline files the
  // results into.
  return [this, prefix](QWidget* owner, std::string* name) {
    return askForOutputFileName(questions_, owner, name, prefix);
  };
}

RunLogWindow* WindowRun::showLog(QWidget* owner) {
  // The window is made on first use and filled with the last outcome; after that keepLog keeps it
  // current.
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
    keepLog(outcome);
    // The log opens by itself only when a command ran and the run failed.
    if (outcome.status == RunStatus::Failed && !outcome.commands.empty()) showLog(logParent);
  }
  // Without a message no box is shown, for example when a run finished quietly.
  if (outcome.message.empty()) return;
  QString text = QString::fromStdString(outcome.message);
  // The details follow the message after a blank line.
  if (!outcome.details.empty()) text += "\n\n" + messageDetails(outcome.details);
  questions_.ask(owner, text, QString::fromStdString(outcome.caption), iconOf(outcome.status),
                 QuestionButtons::Ok);
}
