// The run pipeline, the RUN_KIR dialog, the equation viewer launch, the results viewer and
// help, as the window starts them: the window's process runner and progress dialog, the
// final messages through UserQuestions, and the run log kept for reading afterwards.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "bond_graph_model.h"
#include "help_window.h"
#include "qt_process_runner.h"
#include "run_kir_dialog.h"
#include "run_log_window.h"
#include "run_pipeline.h"
#include "run_progress.h"
#include "user_questions.h"
#include "workbench_state.h"

class QTemporaryDir;
class QWidget;

class FolderLock;
class ResultsDock;

class WindowRun {
 public:
  /// Programs (ckirn3, fkirn, Tarnis, Graph) are looked for beside the running program first;
  /// the integrators in $KIRN_DATA_DIR, else <program folder>/../share/kirn.
  explicit WindowRun(UserQuestions& questions);
  ~WindowRun();

  /// "計算開始" of the output variables dialog: the run of the drawn model, with `askName` as
  /// the output file name dialog (none: the real one, which asks before overwriting results). The
  /// name is kept in model.outFileName. Return false when a check before the run refused (its
  /// message shown; the dialog stays open), true when the run went on (the dialog closes).
  bool runDrawnModel(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                     const OutputNameQuestion& askName = nullptr);
  /// The quick run: the drawn model run as "計算開始" runs it, filed under `name` without the
  /// name dialog, compiled with the quick run's command (quickRunCompileCommand: tcc when
  /// found), with no message box: the steps show in the dock's progress line, then its curves
  /// or the translator's or compiler's message. A good run's program and "temp.PAR" move into
  /// a scratch folder of this window (`dock.programFolder()`). Return the element the error
  /// names, or -1.
  int quickRun(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
               const std::string& name, ResultsDock& dock);
  /// "KIRファイルから実行": the RUN_KIR dialog. Return true when a run was made. The run's name
  /// is kept in model.outFileName, as for the drawn model.
  bool runFromKirFile(QWidget* owner, BondGraphModel& model, const WorkbenchState& state,
                      const OutputNameQuestion& askName = nullptr);
  /// "積分方程式" / "微分方程式". Return true when the viewer was started.
  bool showEquations(QWidget* owner, const BondGraphModel& model, const WorkbenchState& state,
                     bool differential);
  /// The results button: Graph, not waited for. Return true when it was started.
  bool startResultsViewer(QWidget* owner, const WorkbenchState& state);
  /// "ヘルプの表示": the help file, or the help window.
  bool showHelp(QWidget* owner, const WorkbenchState& state);
  /// The run log of the last run (created on first use).
  RunLogWindow* showLog(QWidget* owner);

  const RunOutcome& lastOutcome() const { return last_; }
  KirRunState& kirState() { return kir_; }
  HelpWindow* helpWindow() const { return help_; }
  RunLogWindow* logWindow() const { return log_; }
  ProcessRunner& runner() { return *runner_; }
  /// Tests replace the runner (a fake, or the POSIX one).
  void setRunner(std::unique_ptr<ProcessRunner> runner) {
    runner_ = std::move(runner);
    compilerVersions_ = std::make_unique<CompilerVersions>();  // what the old runner heard
  }

  std::string programFolder;
  std::string integratorFolder;
  /// The user's list of accepted models whose equations call functions outside the math
  /// library (defaultTrustFile; tests use a folder of their own).
  std::string trustFile;

 private:
  /// The settings part of a request; the language is the compiler selection's.
  RunRequest request(const WorkbenchState& state) const;
  /// `askName`, or the output file name dialog for the results folder of `request`.
  OutputNameQuestion nameQuestion(const OutputNameQuestion& askName, const RunRequest& request);
  /// Show the final message over `owner`, keep the log (and show it, as a window of
  /// `logParent`, after a failure).
  void finish(QWidget* owner, const RunOutcome& outcome, QWidget* logParent);
  /// Keep `outcome` as the last run's log (shown by the log window when it is open).
  void keepLog(const RunOutcome& outcome);
  /// Move the quick run's program and parameters from `workFolder` into the scratch folder.
  /// Return the folder, or "" when they could not be moved.
  QString keepQuickRunProgram(const std::string& workFolder);
  /// The working folder's run lock; false (said to the user) while another run holds it.
  bool takeFolderLock(QWidget* owner, const std::string& folder, FolderLock* lock);
  /// A model is a program: when `code` calls functions outside the math library and the user
  /// has not accepted it before, list the calls and ask. True when it may run.
  bool acceptModelCode(QWidget* owner, const std::string& code, CompilerType language);

  UserQuestions& questions_;
  std::unique_ptr<ProcessRunner> runner_;
  /// What the compilers said of themselves, asked once per compiler file and runner.
  std::unique_ptr<CompilerVersions> compilerVersions_ = std::make_unique<CompilerVersions>();
  KirRunState kir_;
  RunOutcome last_;
  QPointer<RunLogWindow> log_;
  QPointer<HelpWindow> help_;
  std::unique_ptr<QTemporaryDir> programDir_;  ///< the quick run's program, kept for re-runs
};
