// The run pipeline: translate the model, compile the simulation source with the integrator,
// run "./temp", file its results, clean up, and say how it went. Used by the workbench's window
// ("計算開始" and RUN_KIR) and by the command-line tool; nothing here needs a window. Files are
// reached through the caller's FileAccess (names of the working folder joined to
// request.workFolder), programs through its ProcessRunner.
//
// Files in the working folder (fixed names):
//   temp.KIR      written from the model, or copied from the chosen file (run from a file)
//   temp.c/.f     the translator's source; temp.PAR its parameters
//   R_Process.txt the compiler's output (stdout and stderr)
//   temp, temp.o, runge.o, rungeauto.o, rungestiff.o   left by the compile, deleted after the run
//   temp.csv      the simulation's results, filed as <name>.csv and deleted
// Compile lines, run through /bin/sh -c in the working folder:
//   C        <command> temp.c runge.c -lm > "R_Process.txt" 2>&1   (rungeauto.c: automatic step)
//            <command> temp.c rungestiff.c -lsundials_cvode -lsundials_nvecserial -lm > ... (stiff)
//   Fortran  <command> temp.f runge.f > "R_Process.txt" 2>&1       (rungeauto.f likewise; no stiff)
// With RunRequest::integratorCache and a command "compiler options -o temp", the integrator's
// source is replaced by its kept object (integrator_cache.h), compiled first when not kept.
#pragma once

#include <string>
#include <vector>

#include "bond_graph_model.h"
#include "file_access.h"
#include "integrator_cache.h"
#include "model_description_writer.h"
#include "process_runner.h"
#include "progress_line.h"
#include "settings.h"

enum class RunStep { Translate, Compile, Simulate };

/// The progress text of a step: "翻訳中...", "コンパイル中...", "計算中...".
std::string runStepText(RunStep step);

/// Folders a finished run is filed into, as read from kirn.ini's Directory section (Data, Par,
/// KIR, C, F, Comp). A file name is appended directly, so each ends in "/" or is empty (then
/// the copy lands in the working folder).
struct FilingFolders {
  std::string results, par, kir, c, f, comp;
};

/// Everything a run needs besides the model; the window fills it from kirn.ini and its own
/// state, the command-line tool from its arguments.
struct RunRequest {
  std::string workFolder;                       ///< `Start_Path`: every program runs here
  CompilerType compilerType = CompilerType::C;  ///< CompilerType::C or CompilerType::Fortran
  std::string compileCommand;                   ///< as typed, e.g. "gcc -O2 -o temp"
  bool autoTimeStep = false;                    ///< compile with rungeauto instead of runge
  bool stiff = false;        ///< with autoTimeStep: rungestiff instead of rungeauto (C only)
  bool advanceMode = false;  ///< also file temp.KIR, temp.PAR, the source and R_Process.txt
  FilingFolders folders;
  std::string integratorFolder;  ///< installed runge.c, rungeauto.c, rungestiff.c, runge.f, ...
  std::string integratorCache;   ///< folder of compiled integrators kept between runs
                                 ///< (defaultIntegratorCache); empty: none kept
  CompilerVersions* compilerVersions = nullptr;  ///< compilers' versions kept between runs by
                                                 ///< the caller; null: asked on every run
  std::string programFolder;      ///< folder of the running workbench; first place to look for
                                  ///< ckirn3, fkirn, Tarnis and Graph (empty: skipped)
  std::string outFileName;        ///< name of the previous run, kept when the name is not given
  bool keepProgram = false;       ///< leave the program "temp" in the working folder after a
                                  ///< good run (the workbench's quick run takes it away to
                                  ///< run it again); a failed run removes it as always
  bool resultsUnwatched = false;  ///< no one reads the results before the program ends (the
                                  ///< quick run): it writes them in blocks, not row by row
};

/// Fill the settings part of a drawn model's run from kirn.ini: the command of `compilerType`
/// (Compiler C_Command or F_Command), the results folder (resultsFolder) and the five advanced
/// Directory folders; the rest of `request` (work folder, language, automatic step, mode...) is
/// the caller's.
void readRunSettings(FileAccess& files, const std::string& iniPath, RunRequest* request);

/// What a run asks the user while it goes on. The window answers with dialogs; the command-line
/// tool and the tests answer from their arguments.
class RunPrompts {
 public:
  virtual ~RunPrompts() = default;
  /// The output file name dialog. Return true with the name on OK; false when it was closed
  /// otherwise (the run then keeps the previous name).
  virtual bool askOutputFileName(std::string* name) = 0;
  /// The message after the compile ("Compilation Status"); returns when it was acknowledged.
  /// `diagnostics` holds the compiler's output when the compile failed, else it is empty.
  virtual void showCompilationStatus(const std::string& message, const std::string& caption,
                                     const std::string& diagnostics) = 0;
  /// A program of the run is about to start (progress display).
  virtual void stepStarted(RunStep) {}
  /// The simulation program said how far it is (about every tenth of a second of a long run).
  virtual void simulationProgress(const ProgressEstimate&) {}
};

enum class RunStatus {
  Finished,   ///< results filed: "計算終了!!!"
  Failed,     ///< a message box with `message` (and `details`) under caption "エラー"
  Cancelled,  ///< the user ended a program; files cleaned up
  Refused,    ///< a check before the run failed (nothing written, nothing started)
};

/// How a run went: the final message to show and everything the log panel shows.
struct RunOutcome {
  RunStatus status = RunStatus::Failed;
  std::string message;      ///< the final message, UTF-8
  std::string caption;      ///< its caption
  std::string details;      ///< the program output behind a failure (translator, compiler...)
  std::string outFileName;  ///< the name the run was filed under
  std::vector<std::string> filed;        ///< copies made, in order (full paths)
  std::vector<ProcessCommand> commands;  ///< programs started, in order
  std::string translatorOutput;          ///< the translator's listing and messages
  std::string compilerOutput;            ///< R_Process.txt after the compile
  std::string simulationOutput;          ///< what ./temp printed, without its progress lines
  std::vector<std::string> notes;        ///< what the run did or found on its own (an old
                                         ///< integrator copy replaced...), for the log
};

/// The characteristic-equation check, then the connection check. Return false with the
/// outcome Refused and the check's message and caption.
bool checkModelBeforeRun(const BondGraphModel& model, RunOutcome* outcome);

/// The stiff integrator is C only: return false (outcome Refused, message under "エラー") when
/// `request` asks for it with Fortran.
bool checkIntegratorChoice(const RunRequest& request, RunOutcome* outcome);

/// The checks, then the model description for `compilerType` in memory, for callers that
/// translate without a working folder (kirn's sweep and equations). Return false with the
/// outcome Refused (a check) or Failed (modelDescriptionText's message).
bool modelDescriptionForRun(const BondGraphModel& model, CompilerType compilerType,
                            std::string* text, RunOutcome* outcome);

/// Write temp.KIR for request.compilerType. Return false (outcome Failed) when it was refused.
bool writeModelForRun(const BondGraphModel& model, const RunRequest& request, FileAccess& files,
                      RunOutcome* outcome);

/// Remove the previous source, start the translator on temp.KIR and wait. Return false with
/// the outcome filled ("temp.cが作成されませんでした．" with the translator's messages, or
/// Cancelled) when it could not start, stopped with an error or left no source.
bool translateModel(const RunRequest& request, FileAccess& files, ProcessRunner& runner,
                    RunPrompts& prompts, RunOutcome* outcome);

/// "計算開始": characteristic-equation and connection checks, temp.KIR from `model`, the
/// translator chosen by request.compilerType, then compile, run and filing.
RunOutcome runDrawnModel(const BondGraphModel& model, const RunRequest& request, FileAccess& files,
                         ProcessRunner& runner, RunPrompts& prompts);

/// The road of a drawn model for a model description file that is already written: copy
/// `kirPath` over temp.KIR, then translate, compile (with rungeauto when asked), run and file as
/// runDrawnModel does. The command-line tool runs ".KIR" files this way.
RunOutcome runModelDescription(const std::string& kirPath, const RunRequest& request,
                               FileAccess& files, ProcessRunner& runner, RunPrompts& prompts);

/// Translate temp.KIR of the working folder and compile it, leaving the program "temp" and
/// "temp.PAR" for the caller to run (a sweep runs the one program once per parameter set).
/// Finished when the program was built; otherwise Failed or Cancelled as a run would say.
RunOutcome buildProgram(const RunRequest& request, FileAccess& files, ProcessRunner& runner,
                        RunPrompts& prompts);

/// RUN_KIR's two input checks, the empty command first. Return false with the message and
/// caption ("入力エラー") to show; the dialog then stays open.
bool checkKirInputs(const std::string& command, const std::string& kirFileName,
                    std::string* message, std::string* caption);

/// "実行" of RUN_KIR: copy `kirFileName` over temp.KIR, translate with request.compilerType
/// (the dialog's choice; kirn.ini is not read), compile always with runge, file, then delete
/// the program, the objects, temp.csv and the source; "計算終了!!!" under "KIRファイルからの計算".
RunOutcome runKirFile(const std::string& kirFileName, const RunRequest& request, FileAccess& files,
                      ProcessRunner& runner, RunPrompts& prompts);

/// The path a run's copy is filed under: `folder` (a relative folder lies in `workFolder`),
/// then the run's `name` and `ending` ("Csv/" + "rc" + ".csv"). With an empty name and ending,
/// the folder itself, ending in "/".
std::string filedCopyPath(const std::string& workFolder, const std::string& folder,
                          const std::string& name, const std::string& ending);

/// Where a program of the system is found: beside the workbench (`programFolder`), in the
/// working folder, then on PATH (the bare name is returned; the runner's start looks there).
std::string findProgram(const std::string& name, const std::string& programFolder,
                        const std::string& workFolder);

/// The results button: start "Graph" in the working folder without waiting.
bool startResultsViewer(const RunRequest& request, ProcessRunner& runner);
