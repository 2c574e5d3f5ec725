// The run pipeline; see run_pipeline.h for the files and command lines.
#include "run_pipeline.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <filesystem>
#include <system_error>

#include "equation_language.h"
#include "integrator_copies.h"
#include "model_checks.h"
#include "profile_file.h"
#include "run_texts.h"

namespace fs = std::filesystem;

namespace {

/// Marks the copies of a run that did not finish: never filed under a good result's name.
constexpr const char* kPartial = ".partial";
constexpr const char* kCompileOutput = "R_Process.txt";
constexpr const char* kResults = "temp.csv";
constexpr const char* kModelDescription = "temp.KIR";
constexpr const char* kParameters = "temp.PAR";
constexpr const char* kProgram = "temp";
/// What differs between the two languages; indexed by the compiler type.
struct LanguageFiles {
  const char* translator;
  const char* source;
  const char* sourceMissing;
  const char* extension;
  const char* integrator;
  const char* autoIntegrator;
  const char* libraries;  ///< after the sources: the GNU linker takes -lm only after its users
  const char* stiffIntegrator;  ///< nullptr: none in this language
  const char* stiffLibraries;
};
constexpr LanguageFiles kLanguageFiles[] = {
    {"ckirn3", "temp.c", kCSourceMissing, ".c", "runge.c", "rungeauto.c", " -lm", "rungestiff.c",
     " -lsundials_cvode -lsundials_nvecserial -lm"},
    {"fkirn", "temp.f", kFortranSourceMissing, ".f", "runge.f", "rungeauto.f", "", nullptr, ""},
};
constexpr const char* kIntegrators[] = {"runge.c", "rungeauto.c", "rungestiff.c", "runge.f",
                                        "rungeauto.f"};

/// Every file of the working folder that a run, the translators or the equation viewer write,
/// read or remove. A filed copy must never land on one of them.
constexpr const char* kWorkFiles[] = {
    "temp.KIR", "temp.c",      "temp.f",      "temp.PAR",      "temp.csv",      "temp",
    "temp.o",   "runge.o",     "rungeauto.o", "R_Process.txt", "runge.c",       "rungeauto.c",
    "runge.f",  "rungeauto.f", "sysvar.txt",  "KIR_ERROR",     "TarnisIni.txt", "proto1",
    "proto2",   "SCRATCH",     "Rfile",       "sub.bat",       "kirn.ini",      ".kirn.lock"};

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

const LanguageFiles& languageOf(CompilerType compilerType) {
  return kLanguageFiles[compilerType == CompilerType::Fortran ? 1 : 0];
}

/// The working folder's files, by name (a name starting with "/" is a path of its own).
class WorkFolder {
 public:
  WorkFolder(FileAccess& files, const std::string& path) : files_(files), path_(path) {}
  std::string path(const std::string& name) const {
    return (fs::path(path_) / name).lexically_normal().string();
  }
  FileAccess& files() { return files_; }
  bool exists(const std::string& name) { return files_.exists(path(name)); }
  void remove(const std::string& name) { files_.removeFile(path(name)); }
  std::string read(const std::string& name) {
    std::string text;
    if (!files_.readFile(path(name), &text)) text.clear();
    return text;
  }
  /// Copy `from` over `to`. Return false when it could not be read or written whole
  /// (files().lastReason() says why).
  bool copy(const std::string& from, const std::string& to) {
    std::string text;
    return files_.readFile(path(from), &text) && files_.writeFile(path(to), text);
  }
  /// Create `folder` (and its parents) when it is missing; "" is the working folder itself.
  void makeFolder(const std::string& folder) {
    if (!folder.empty()) files_.makeFolder(path(folder));
  }

 private:
  FileAccess& files_;
  std::string path_;
};

bool markFailed(RunOutcome* outcome, const std::string& message, const std::string& caption,
                const std::string& details) {
  outcome->status = RunStatus::Failed;
  outcome->message = message;
  outcome->caption = caption;
  outcome->details = details;
  return false;
}

bool markCancelled(RunOutcome* outcome) {
  outcome->status = RunStatus::Cancelled;
  outcome->message = runText(kCancelled);
  outcome->caption = "";
  return false;
}

ProcessResult startStep(RunStep step, std::vector<std::string> argv, const RunRequest& request,
                        ProcessRunner& runner, RunPrompts& prompts, RunOutcome* outcome,
                        std::function<void(std::string_view)> onOutput = nullptr,
                        std::vector<std::string> environment = {}) {
  prompts.stepStarted(step);
  ProcessCommand command{std::move(argv), request.workFolder};
  command.environment = std::move(environment);
  outcome->commands.push_back(command);
  command.onOutput = std::move(onOutput);
  return runner.run(command);
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Run "./temp": its progress lines go to the prompts as they come and stay out of the output.
ProcessResult simulate(const RunRequest& request, ProcessRunner& runner, RunPrompts& prompts,
                       RunOutcome* outcome) {
  ProgressEstimate estimate(wallSeconds());
  ProgressLineFilter filter([&](const ProgressLine& line) {
    estimate.update(line, wallSeconds());
    prompts.simulationProgress(estimate);
  });
  std::vector<std::string> environment;
  if (request.resultsUnwatched) environment.push_back("KIRN_RESULTS_BUFFERED=1");
  ProcessResult result = startStep(
      RunStep::Simulate, {"./temp"}, request, runner, prompts, outcome,
      [&filter](std::string_view bytes) { filter.feed(bytes); }, std::move(environment));
  result.output = withoutProgressLines(result.output);
  return result;
}

/// One run: the request, the outcome being filled and the working folder.
class Run {
 public:
  Run(const RunRequest& request, FileAccess& files, ProcessRunner& runner, RunPrompts& prompts,
      bool fromFile)
      : request_(request),
        runner_(runner),
        prompts_(prompts),
        fromFile_(fromFile),
        lang_(languageOf(request.compilerType)),
        work_(files, request.workFolder) {
    outcome_.outFileName = request.outFileName;
  }

  RunOutcome& outcome() { return outcome_; }
  WorkFolder& work() { return work_; }

  /// Translate temp.KIR. Equations that look written in the other language are noted first,
  /// and the note leads the messages of a translator or compile that then fails.
  bool translate() {
    languageNote_ = languageMismatch(work_.read(kModelDescription), request_.compilerType);
    if (!languageNote_.empty()) outcome_.notes.push_back(languageNote_);
    if (translateModel(request_, work_.files(), runner_, prompts_, &outcome_)) return true;
    outcome_.details = withLanguageNote(outcome_.details);
    return false;
  }

  /// Compile, run and file (the sequence after the translator). The caller has translated.
  void compileRunAndFile() {
    std::string name;
    if (prompts_.askOutputFileName(&name)) outcome_.outFileName = name;
    if (outcome_.outFileName.find('/') != std::string::npos) {
      fail(runText(kBadOutFileName), runText(kInputErrorCaption), outcome_.outFileName);
      return;
    }
    const std::string clash = clashingWorkFile();
    if (!clash.empty()) {
      fail(fillText(runText(kOutFileNameClash), {outcome_.outFileName, clash}),
           runText(kInputErrorCaption), outcome_.outFileName);
      return;
    }
    bool compileFailed;
    if (!compile(&compileFailed)) return;
    prompts_.showCompilationStatus(
        runText(kCompilationStatus), runText(kCompilationStatusCaption),
        compileFailed ? withLanguageNote(outcome_.compilerOutput) : std::string());
    ProcessResult simulated;
    if (!compileFailed) {
      simulated = simulate(request_, runner_, prompts_, &outcome_);
      outcome_.simulationOutput = simulated.output;
      if (simulated.cancelled) {
        cleanUp(false);
        work_.remove(kResults);  // what a cancelled program wrote is no result
        cancelled();
        return;
      }
    }
    const bool hadResults = work_.exists(kResults);
    // A run that did not end well files what it left under "NAME.partial...", so that a good
    // result of the same name stays as it was.
    const bool good = !compileFailed && simulated.succeeded() && hadResults;
    const std::string suffix = good ? "" : kPartial;
    const bool filed = hadResults && fileResults(suffix);
    if (request_.advanceMode) fileAdvanced(suffix);
    cleanUp(hadResults && !filed, good && filed && request_.keepProgram);
    decide(compileFailed, simulated, hadResults, filed);
  }

  /// Compile the translated source with the integrator. Return false (outcome Cancelled, files
  /// cleaned up) when the user ended the compiler; else *compileFailed tells whether a program
  /// was built.
  bool compile(bool* compileFailed) {
    refreshIntegrators();
    // Neither a program, results nor compiler messages of an earlier run may pass for this
    // run's.
    work_.remove(kResults);
    work_.remove(kProgram);
    work_.remove(kCompileOutput);
    bool objectCancelled = false;
    const std::string object = cachedIntegrator(&objectCancelled);
    ProcessResult compiled;
    compiled.cancelled = objectCancelled;
    if (!objectCancelled)
      compiled = start(RunStep::Compile, {"/bin/sh", "-c", compileLine(object)});
    outcome_.compilerOutput = work_.read(kCompileOutput);
    if (compiled.cancelled) {
      cleanUp(false);
      cancelled();
      return false;
    }
    *compileFailed = !compiled.succeeded() || !work_.exists(kProgram);
    if (*compileFailed && !compiled.started)
      outcome_.compilerOutput = fillText(runText(kNotStarted), {"/bin/sh"});
    return true;
  }

  bool fail(const std::string& message, const std::string& caption, const std::string& details) {
    return markFailed(&outcome_, message, caption, details);
  }

 private:
  ProcessResult start(RunStep step, std::vector<std::string> argv) {
    return startStep(step, std::move(argv), request_, runner_, prompts_, &outcome_);
  }

  bool cancelled() { return markCancelled(&outcome_); }

  std::string withLanguageNote(const std::string& messages) const {
    return languageNote_.empty() ? messages : languageNote_ + "\n" + messages;
  }

  /// The integrator's source and the libraries that follow it on the compile line.
  std::pair<std::string, std::string> integrator() const {
    const bool autoStep = request_.autoTimeStep && !fromFile_;
    if (autoStep && request_.stiff && lang_.stiffIntegrator) {
      return {lang_.stiffIntegrator, lang_.stiffLibraries};
    }
    return {autoStep ? lang_.autoIntegrator : lang_.integrator, lang_.libraries};
  }

  /// The compile line; with `object` (a kept compiled integrator) in place of the integrator's
  /// source.
  std::string compileLine(const std::string& object) const {
    const auto [source, libraries] = integrator();
    return request_.compileCommand + " " + lang_.source + " " +
           (object.empty() ? source : shellQuoted(object)) + libraries + " > \"" + kCompileOutput +
           "\" 2>&1";
  }

  /// The kept compiled integrator for this compile, or "" to compile it with the source.
  std::string cachedIntegrator(bool* userCancelled) {
    if (request_.integratorCache.empty()) return "";
    prompts_.stepStarted(RunStep::Compile);
    const std::string source = integrator().first;
    DiskFileAccess files(request_.integratorCache);
    IntegratorCache cache(files, request_.integratorCache, runner_, request_.compilerVersions);
    CachedIntegrator kept = cache.objectFor(request_.compileCommand, source, work_.read(source),
                                            request_.workFolder, kCompileOutput);
    outcome_.commands.insert(outcome_.commands.end(), kept.commands.begin(), kept.commands.end());
    *userCancelled = kept.cancelled;
    return kept.objectPath;
  }

  /// Copy in each installed integrator that is missing or an unmodified earlier version; a
  /// copy the user changed wins over the installed one. The log says what was done.
  void refreshIntegrators() {
    if (request_.integratorFolder.empty()) return;
    for (const char* name : kIntegrators) {
      std::string installed, kept;
      if (!work_.files().readFile((fs::path(request_.integratorFolder) / name).string(),
                                  &installed)) {
        continue;
      }
      if (!work_.exists(name)) {
        work_.copy((fs::path(request_.integratorFolder) / name).string(), name);
        continue;
      }
      kept = work_.read(name);
      if (kept == installed) continue;
      if (!isShippedIntegrator(name, kept)) {
        outcome_.notes.push_back(fillText(runText(kIntegratorChanged), {name}));
      } else if (work_.files().writeFile(work_.path(name), installed)) {
        outcome_.notes.push_back(fillText(runText(kIntegratorReplaced), {name}));
      } else {
        outcome_.notes.push_back(
            fillText(runText(kIntegratorNotReplaced), {name, work_.files().lastReason()}));
      }
    }
  }

  /// The path a copy is filed under: `folder` + the run's name + `ending` (relative folders
  /// lie in the working folder).
  fs::path filedPath(const std::string& folder, const std::string& ending) const {
    return filedCopyPath(request_.workFolder, folder, outcome_.outFileName, ending);
  }

  /// The working folder's file that one of this run's copies would replace, or "".
  std::string clashingWorkFile() const {
    const FilingFolders& f = request_.folders;
    std::vector<std::pair<const std::string*, const char*>> copies = {{&f.results, ".csv"}};
    if (request_.advanceMode) {
      copies.insert(
          copies.end(),
          {{&f.kir, ".kir"}, {&f.par, ".par"}, {&f.c, ".c"}, {&f.f, ".f"}, {&f.comp, ".txt"}});
    }
    const fs::path work = (fs::path(request_.workFolder) / "").lexically_normal();
    for (const auto& [folder, ending] : copies) {
      for (const std::string& suffix : {std::string(), std::string(kPartial)}) {
        const fs::path target = filedPath(*folder, suffix + ending);
        if ((target.parent_path() / "") != work) continue;
        for (const char* name : kWorkFiles) {
          if (sameNameIgnoringCase(target.filename().string(), name)) return name;
        }
      }
    }
    return "";
  }

  /// Copy `name` to its filed path. Return false when the copy failed.
  bool file(const std::string& name, const std::string& folder, const std::string& ending) {
    const fs::path target = filedPath(folder, ending);
    if (!work_.copy(name, target.string())) {
      copyError_ = work_.files().lastReason();
      return false;
    }
    outcome_.filed.push_back(target.string());
    return true;
  }

  /// The results copy. Return false when it failed.
  bool fileResults(const std::string& suffix) {
    work_.makeFolder(request_.folders.results);
    resultsPath_ = filedPath(request_.folders.results, suffix + ".csv").string();
    return file(kResults, request_.folders.results, suffix + ".csv");
  }

  void fileAdvanced(const std::string& suffix) {
    const FilingFolders& f = request_.folders;
    for (const std::string* folder : {&f.par, &f.kir, &f.c, &f.f, &f.comp}) {
      work_.makeFolder(*folder);
    }
    file(kModelDescription, f.kir, suffix + ".kir");
    file(kParameters, f.par, suffix + ".par");
    if (request_.compilerType == CompilerType::Fortran) {
      file(lang_.source, f.f, suffix + ".f");
    } else {
      file(lang_.source, f.c, suffix + ".c");
    }
    file(kCompileOutput, f.comp, suffix + ".txt");
  }

  /// What the compile leaves, and after a run from a file also its results (unless they
  /// could not be filed) and source.
  void cleanUp(bool keepResults, bool keepProgram = false) {
    if (fromFile_) {
      for (const char* name : {kProgram, "runge.o", "temp.o", kResults}) {
        if (name != kResults || !keepResults) work_.remove(name);
      }
      work_.remove(lang_.source);
    } else {
      for (const char* name : {kProgram, "runge.o", "rungeauto.o", "rungestiff.o", "temp.o"}) {
        if (name != kProgram || !keepProgram) work_.remove(name);
      }
    }
  }

  /// The final message. Results that could not be filed are kept as temp.csv.
  void decide(bool compileFailed, const ProcessResult& simulated, bool hadResults, bool filed) {
    const std::string finishedCaption = fromFile_ ? runText(kKirRunCaption) : std::string();
    const std::string errorCaption = runText(fromFile_ ? kKirRunCaption : kErrorCaption);
    if (!fromFile_ && !work_.exists(lang_.source)) {
      fail(runText(lang_.sourceMissing), errorCaption, outcome_.translatorOutput);
    } else if (!hadResults) {
      fail(runText(kCompileFailed), errorCaption,
           compileFailed ? withLanguageNote(outcome_.compilerOutput) : outcome_.simulationOutput);
    } else if (!filed) {
      fail(runText(kResultsNotFiled), errorCaption, resultsPath_ + ": " + copyError_);
    } else {
      if (!fromFile_) work_.remove(kResults);
      if (!simulated.succeeded()) {
        std::string details = outcome_.simulationOutput;
        if (!details.empty() && details.back() != '\n') details += '\n';
        fail(runText(kSimulationFailed), errorCaption,
             details + fillText(runText(kPartialResults), {resultsPath_}));
        return;
      }
      outcome_.status = RunStatus::Finished;
      outcome_.message = runText(kFinished);
      outcome_.caption = finishedCaption;
    }
  }

  const RunRequest& request_;
  ProcessRunner& runner_;
  RunPrompts& prompts_;
  bool fromFile_;
  const LanguageFiles& lang_;
  WorkFolder work_;
  RunOutcome outcome_;
  std::string resultsPath_;   ///< where the results were filed, or were to be
  std::string copyError_;     ///< why the last copy failed
  std::string languageNote_;  ///< the equations look written in the other language
};

}  // namespace

std::string runStepText(RunStep step) {
  switch (step) {
    case RunStep::Translate:
      return runText(kStepTranslate);
    case RunStep::Compile:
      return runText(kStepCompile);
    case RunStep::Simulate:
      return runText(kStepSimulate);
  }
  return "";
}

void readRunSettings(FileAccess& files, const std::string& iniPath, RunRequest* request) {
  const CompilerSettings compiler = readCompilerSettings(files, iniPath);
  request->compileCommand =
      request->compilerType == CompilerType::Fortran ? compiler.fCommand : compiler.cCommand;
  FilingFolders& f = request->folders;
  f.results = resultsFolder(files, fs::path(iniPath).parent_path().string());
  f.par = readDirectory(files, iniPath, "Par");
  f.kir = readDirectory(files, iniPath, "KIR");
  f.c = readDirectory(files, iniPath, "C");
  f.f = readDirectory(files, iniPath, "F");
  f.comp = readDirectory(files, iniPath, "Comp");
}

bool translateModel(const RunRequest& request, FileAccess& files, ProcessRunner& runner,
                    RunPrompts& prompts, RunOutcome* outcome) {
  const LanguageFiles& lang = languageOf(request.compilerType);
  WorkFolder work(files, request.workFolder);
  work.remove(lang.source);
  const std::string program =
      findProgram(lang.translator, request.programFolder, request.workFolder);
  const ProcessResult r =
      startStep(RunStep::Translate, {program}, request, runner, prompts, outcome);
  outcome->translatorOutput = r.output;
  if (r.cancelled) return markCancelled(outcome);
  if (r.succeeded() && work.exists(lang.source)) return true;
  return markFailed(outcome, runText(lang.sourceMissing), runText(kErrorCaption),
                    r.started ? r.output : fillText(runText(kNotStarted), {program}));
}

bool checkModelBeforeRun(const BondGraphModel& model, RunOutcome* outcome) {
  std::string message;
  if (!checkEquations(model, &message)) {
    outcome->caption = modelText(kEquationErrorCaption);
  } else if (!checkConnections(model, &message)) {
    outcome->caption = modelText(kElementErrorCaption);
  } else {
    return true;
  }
  outcome->status = RunStatus::Refused;
  outcome->message = message;
  return false;
}

bool checkIntegratorChoice(const RunRequest& request, RunOutcome* outcome) {
  if (!request.autoTimeStep || !request.stiff || languageOf(request.compilerType).stiffIntegrator) {
    return true;
  }
  outcome->status = RunStatus::Refused;
  outcome->message = runText(kStiffNeedsC);
  outcome->caption = runText(kErrorCaption);
  return false;
}

bool modelDescriptionForRun(const BondGraphModel& model, CompilerType compilerType,
                            std::string* text, RunOutcome* outcome) {
  if (!checkModelBeforeRun(model, outcome)) return false;
  std::string err;
  if (modelDescriptionText(model, compilerType, text, &err)) return true;
  return markFailed(outcome, err, runText(kErrorCaption), "");
}

bool writeModelForRun(const BondGraphModel& model, const RunRequest& request, FileAccess& files,
                      RunOutcome* outcome) {
  std::string err;
  const std::string path = WorkFolder(files, request.workFolder).path(kModelDescription);
  if (writeModelDescriptionFile(model, request.compilerType, files, path, &err)) {
    return true;
  }
  return markFailed(outcome, err, runText(kErrorCaption), "");
}

RunOutcome runDrawnModel(const BondGraphModel& model, const RunRequest& request, FileAccess& files,
                         ProcessRunner& runner, RunPrompts& prompts) {
  Run run(request, files, runner, prompts, false);
  if (!checkIntegratorChoice(request, &run.outcome())) return run.outcome();
  if (!checkModelBeforeRun(model, &run.outcome())) return run.outcome();
  if (model.outCount == 0) {
    // Results holding only the time are no results.
    run.outcome().status = RunStatus::Refused;
    run.outcome().message = runText(kNoOutputs);
    run.outcome().caption = runText(kInputErrorCaption);
    return run.outcome();
  }
  if (!writeModelForRun(model, request, files, &run.outcome())) return run.outcome();
  if (run.translate()) run.compileRunAndFile();
  return run.outcome();
}

RunOutcome runModelDescription(const std::string& kirPath, const RunRequest& request,
                               FileAccess& files, ProcessRunner& runner, RunPrompts& prompts) {
  Run run(request, files, runner, prompts, false);
  if (!checkIntegratorChoice(request, &run.outcome())) return run.outcome();
  if (!run.work().copy(kirPath, kModelDescription)) {
    run.fail(fillText(runText(kCannotRead), {kirPath}), runText(kErrorCaption), "");
    return run.outcome();
  }
  if (run.translate()) run.compileRunAndFile();
  return run.outcome();
}

RunOutcome buildProgram(const RunRequest& request, FileAccess& files, ProcessRunner& runner,
                        RunPrompts& prompts) {
  Run run(request, files, runner, prompts, false);
  if (!checkIntegratorChoice(request, &run.outcome())) return run.outcome();
  bool compileFailed = false;
  if (!run.translate() || !run.compile(&compileFailed)) return run.outcome();
  if (compileFailed) {
    run.fail(runText(kCompileFailed), runText(kErrorCaption), run.outcome().compilerOutput);
    return run.outcome();
  }
  run.outcome().status = RunStatus::Finished;
  return run.outcome();
}

bool checkKirInputs(const std::string& command, const std::string& kirFileName,
                    std::string* message, std::string* caption) {
  if (command.empty()) {
    *message = runText(kEnterCommand);
  } else if (kirFileName.empty()) {
    *message = runText(kEnterFileName);
  } else {
    return true;
  }
  *caption = runText(kInputErrorCaption);
  return false;
}

RunOutcome runKirFile(const std::string& kirFileName, const RunRequest& request, FileAccess& files,
                      ProcessRunner& runner, RunPrompts& prompts) {
  Run run(request, files, runner, prompts, true);
  if (!run.work().copy(kirFileName, kModelDescription)) {
    run.fail(fillText(runText(kCannotRead), {kirFileName}), runText(kKirRunCaption), "");
    return run.outcome();
  }
  if (run.translate()) run.compileRunAndFile();
  return run.outcome();
}

std::string filedCopyPath(const std::string& workFolder, const std::string& folder,
                          const std::string& name, const std::string& ending) {
  std::string path = (fs::path(workFolder) / (folder + name + ending)).lexically_normal().string();
  if (name.empty() && ending.empty() && (path.empty() || path.back() != '/')) path += '/';
  return path;
}

std::string findProgram(const std::string& name, const std::string& programFolder,
                        const std::string& workFolder) {
  for (const std::string* folder : {&programFolder, &workFolder}) {
    if (folder->empty()) continue;
    const std::string path = (fs::path(*folder) / name).string();
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0) return path;
  }
  return name;
}

bool startResultsViewer(const RunRequest& request, ProcessRunner& runner) {
  return runner.startDetached(
      {{findProgram("Graph", request.programFolder, request.workFolder)}, request.workFolder});
}
