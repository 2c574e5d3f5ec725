// kirn's commands on the run pipeline of the workbench: the same checks, model description,
// translator, compile line, program and filing as a run from the window.
#include "kirn_commands.h"

#include <unistd.h>

#include <chrono>
#include <random>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "c_emitter.h"
#include "causality_command.h"
#include "ckirn3_run.h"
#include "fkirn_run.h"
#include "folder_lock.h"
#include "foreign_calls.h"
#include "fortran_emitter.h"
#include "kie_file.h"
#include "latex_export.h"
#include "model_description_writer.h"
#include "parameter_records.h"
#include "rewrite.h"
#include "source_extraction.h"
#include "run_pipeline.h"
#include "settings.h"
#include "slurm_batch.h"
#include "sweep_results.h"
#include "sweep_study.h"
#include "interrupt.h"
#include "variant_pool.h"

namespace fs = std::filesystem;

namespace kirn {

namespace {

/// The run's questions answered from the arguments; progress and the compiler's messages go
/// to standard error.
class ToolPrompts : public RunPrompts {
 public:
  explicit ToolPrompts(std::string name) : name_(std::move(name)) {}
  bool askOutputFileName(std::string* name) override {
    *name = name_;
    return true;
  }
  void showCompilationStatus(const std::string&, const std::string&,
                             const std::string& diagnostics) override {
    if (!diagnostics.empty()) std::fprintf(stderr, "%s", diagnostics.c_str());
  }
  void stepStarted(RunStep step) override {
    static const char* const kSteps[] = {"translating", "compiling", "simulating"};
    endProgressLine();
    std::fprintf(stderr, "kirn: %s\n", kSteps[static_cast<int>(step)]);
  }
  /// On a terminal one line redrawn in place; in a pipe or a log nothing, so that neither
  /// fills up with it.
  void simulationProgress(const ProgressEstimate& estimate) override {
    if (!isatty(2)) return;
    std::string text = "kirn: simulating " + std::to_string(estimate.percent()) + "%";
    if (estimate.secondsLeft() >= 0) text += ", " + durationText(estimate.secondsLeft()) + " left";
    std::fprintf(stderr, "\r%s\033[K", text.c_str());
    progressShown_ = true;
  }
  /// Ends the progress line before the next message.
  void endProgressLine() {
    if (progressShown_) std::fprintf(stderr, "\n");
    progressShown_ = false;
  }

 private:
  std::string name_;
  bool progressShown_ = false;
};

int badArgument(const std::string& message) {
  std::fprintf(stderr, "kirn: %s\n", message.c_str());
  return 2;
}

int failed(const std::string& message) {
  std::fprintf(stderr, "kirn: %s\n", message.c_str());
  return 1;
}

bool isKie(const std::string& model) {
  std::string ext = fs::path(model).extension().string();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".KIE";
}

std::string absolute(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return (ec ? fs::path(path) : p).lexically_normal().string();
}

/// Create `folder` when missing and make sure a file can be written there.
bool prepareFolder(const std::string& folder, std::string* err) {
  DiskFileAccess disk(folder);
  if (!disk.makeFolder(".")) {
    *err = "cannot create the folder " + folder;
    return false;
  }
  const std::string probe = ".kirn-write-test";
  if (!disk.writeFile(probe, "") || !disk.removeFile(probe)) {
    *err = "cannot write into the folder " + folder;
    return false;
  }
  return true;
}

bool readWhole(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

/// A run's request for `folder` as the workbench would make it there: kirn.ini's commands and
/// folders when the folder has one, the offered commands and the results folder's rule
/// otherwise.
RunRequest requestFor(const KirnOptions& o, const ToolPaths& paths, const std::string& folder) {
  RunRequest r;
  r.workFolder = folder;
  r.compilerType = o.compilerType;
  r.autoTimeStep = o.autoStep;
  r.stiff = o.stiff;
  r.programFolder = paths.programFolder;
  r.integratorFolder = paths.integratorFolder;
  r.integratorCache = defaultIntegratorCache();
  DiskFileAccess disk;
  Settings settings = initializeSettings(disk, folder);
  if (!settings.writeError.empty()) std::fprintf(stderr, "kirn: %s\n", settings.writeError.c_str());
  r.advanceMode = settings.advanceMode != 0;
  readRunSettings(disk, settings.iniPath, &r);
  if (r.compileCommand.empty())
    r.compileCommand = o.isFortran() ? "gfortran -O2 -o temp" : "gcc -O2 -o temp";
  return r;
}

/// The model as a workbench model, or false with a message.
bool loadModel(const std::string& path, BondGraphModel* model, std::string* err) {
  std::string why;
  DiskFileAccess disk;
  if (loadKieFile(disk, absolute(path), model, &why)) return true;
  *err = "cannot read the model " + path + ": " + why;
  return false;
}

/// --auto-causality: every stroke set, the outcome on standard error.
bool applyAutoCausality(BondGraphModel* model, std::string* err) {
  std::string report;
  if (!autoCausality(model, &report, err)) return false;
  std::fprintf(stderr, "%s", report.c_str());
  return true;
}

/// The reason a translator's listing ends with: its last line that is not blank.
std::string listingReason(const std::string& listing) {
  std::string reason;
  for (const std::string& line : splitLines(listing))
    if (line.find_first_not_of(" \t") != std::string::npos) reason = line;
  reason.erase(0, reason.find_first_not_of(' '));
  while (!reason.empty() && reason.back() == ' ') reason.pop_back();
  return reason;
}

/// How a run went, on standard error: kirn's words in English, the system's own messages
/// quoted as they stand; of a translator's listing only the reason it stopped.
void printOutcome(const RunOutcome& outcome) {
  for (const std::string& note : outcome.notes) std::fprintf(stderr, "kirn: %s\n", note.c_str());
  if (!outcome.simulationOutput.empty())
    std::fprintf(stderr, "%s", outcome.simulationOutput.c_str());
  if (outcome.status == RunStatus::Finished) return;
  std::fprintf(stderr, "kirn: the run failed: \"%s\"\n", outcome.message.c_str());
  if (!outcome.translatorOutput.empty() && outcome.details == outcome.translatorOutput) {
    std::fprintf(stderr, "kirn: the translator stopped with: \"%s\"\n",
                 listingReason(outcome.translatorOutput).c_str());
  } else if (!outcome.details.empty() && outcome.details != outcome.simulationOutput) {
    std::fprintf(stderr, "%s\n", outcome.details.c_str());
  }
}

}  // namespace

ToolPaths findToolPaths(const char* argv0) {
  ToolPaths p;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  p.programFolder = self.parent_path().string();
  // Started from the build tree, kirn takes the translators of the same build.
  if (!fs::exists(self.parent_path() / "ckirn3", ec) &&
      fs::equivalent(self.parent_path(), KIRN_BUILD_DIR, ec))
    p.programFolder = KIRN_TRANSLATOR_BUILD_DIR;
  const fs::path candidates[] = {self.parent_path().parent_path() / "share" / "kirn", KIRN_DATA_DIR,
                                 KIRN_RUNTIME_SOURCE_DIR};
  for (const fs::path& c : candidates)
    if (fs::is_regular_file(c / "runge.c", ec)) {
      p.integratorFolder = c.string();
      break;
    }
  return p;
}

/// A model is a program: one whose equations call functions outside the math library runs only
/// with --trust, which remembers it, or when the user accepted it before (in the window too).
bool trustedModel(const std::string& code, CompilerType language, bool trust, std::string* err) {
  const std::vector<std::string> calls = foreignCalls(code, language);
  if (calls.empty()) return true;
  DiskFileAccess disk;
  const std::string list = defaultTrustFile();
  const std::string hash = codeHash(code, language);
  if (isTrustedCode(disk, list, hash)) return true;
  if (!trust) {
    *err = "the model's equations call functions outside the math library: " + callList(calls) +
           ". A model is a program; run it only when you trust where it comes from (--trust "
           "runs it and remembers it)";
    return false;
  }
  std::string why;
  if (!trustCode(disk, list, hash, &why)) std::fprintf(stderr, "kirn: %s\n", why.c_str());
  return true;
}

int runCommand(const KirnOptions& o, const ToolPaths& paths) {
  const std::string folder = absolute(o.folder.empty() ? "." : o.folder);
  std::string err;
  BondGraphModel model;
  if (isKie(o.model) && !loadModel(o.model, &model, &err)) return badArgument(err);
  if (o.autoCausality && !applyAutoCausality(&model, &err)) return failed(err);
  const CompilerType language = o.compilerType;
  std::string kirText;
  if (!isKie(o.model) && !readWhole(o.model, &kirText))
    return badArgument("cannot read the model " + o.model);
  if (!trustedModel(isKie(o.model) ? modelCode(model, language) : modelDescriptionCode(kirText),
                    language, o.trust, &err))
    return failed(err);
  if (!prepareFolder(folder, &err)) return badArgument(err);

  // One run at a time in a folder: a second kirn or the workbench there is waited for.
  FolderLock lock;
  if (!lock.tryLock(folder, &err)) {
    std::fprintf(stderr, "kirn: %s (%s) waiting...\n", err.c_str(), folder.c_str());
    if (!lock.lock(folder, &err)) return failed(err);
  }
  RunRequest request = requestFor(o, paths, folder);
  const std::string name = o.outName.empty() ? fs::path(o.model).stem().string() : o.outName;
  ToolPrompts prompts(name);
  PosixProcessRunner runner;
  DiskFileAccess disk;
  installInterruptHandler(&runner);  // Ctrl-C ends the program being waited for, and kirn
  RunOutcome outcome = isKie(o.model)
                           ? runDrawnModel(model, request, disk, runner, prompts)
                           : runModelDescription(absolute(o.model), request, disk, runner, prompts);
  prompts.endProgressLine();
  if (interrupted()) {
    std::fprintf(stderr, "kirn: interrupted\n");
    return interruptedExitStatus();
  }
  printOutcome(outcome);
  if (outcome.status != RunStatus::Finished) return 1;
  for (const std::string& f : outcome.filed) std::printf("%s\n", f.c_str());
  return 0;
}

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

/// Translate the model in memory to learn its parameters: nothing is written, nothing runs.
bool modelParameters(const std::string& kir, CompilerType compilerType, ParameterRecords* records,
                     std::string* err) {
  MemoryFileAccess memory;
  memory.files["temp.KIR"] = kir;
  std::string console;
  int status = compilerType == CompilerType::Fortran ? runFkirn(memory, &console)
                                                     : runCkirn3(memory, &console);
  if (status != 0) {
    *err = "the model does not translate: \"" + listingReason(console) + "\"";
    return false;
  }
  return records->parse(memory.files["temp.PAR"], err);
}

std::string planText(const std::vector<std::string>& names, const VariantPlan& plan) {
  std::string text = "variant";
  for (const std::string& n : names) text += "," + csvField(n);
  text += "\n";
  for (size_t k = 0; k < plan.size(); ++k) {
    text += std::to_string(k + 1);
    for (double v : plan.values(k)) text += "," + numberText(v);
    text += "\n";
  }
  return text;
}

/// The progress line on a terminal, redrawn in place; ended before the next message.
bool gProgressShown = false;

void showProgress(const PoolProgress& p) {
  if (isatty(2)) {
    std::fprintf(stderr, "\r%s", progressLine(p, 30).c_str());
    gProgressShown = true;
  } else if (p.done == p.total) {
    std::fprintf(stderr, "%s\n", progressLine(p, 30).c_str());
  }
}

void endProgress() {
  if (gProgressShown) std::fprintf(stderr, "\n");
  gProgressShown = false;
}

/// What the build was made with, as the record keeps it: a retry refuses another.
std::string buildText(const RunRequest& r) {
  return std::string(r.compilerType == CompilerType::Fortran ? "Fortran" : "C") +
         (r.autoTimeStep ? " rungeauto " : " runge ") + r.compileCommand;
}

/// The files of `folder` (relative to the sweep folder) for the record.
void recordFolder(FileAccess& files, const std::string& folder, StudyRecord* record) {
  for (const std::string& f : files.listFiles(folder)) record->files.push_back(folder + "/" + f);
}

/// Remove the folders a removed study leaves empty; a folder with anything else in it stays.
void removeEmptyFolders(const std::string& sweepFolder, uint64_t variants) {
  std::error_code ec;
  for (uint64_t k = 1; k <= variants; ++k) fs::remove(sweepFolder + "/" + variantName(k), ec);
  for (const char* f : {"variants", "slurm", "model"}) fs::remove(sweepFolder + "/" + f, ec);
}

/// The staging folder of a build: the earlier study's program stays until the new one is built.
constexpr const char* kStaging = "model.new";

/// Remove the staging folder with what a build wrote there.
void clearStaging(const std::string& folder) {
  DiskFileAccess disk(folder);
  for (const std::string& f : disk.listFiles(kStaging))
    disk.removeFile(std::string(kStaging) + "/" + f);
  std::error_code ec;
  fs::remove(fs::path(folder) / kStaging, ec);
}

/// Translate and compile `kir` in `<folder>/model.new`. A failed build removes what it wrote
/// and leaves the folder as it was.
bool buildStudyProgram(const KirnOptions& o, const std::string& folder, const std::string& kir,
                       const RunRequest& request, std::string* err) {
  DiskFileAccess disk(folder);
  const std::string staging = folder + "/" + kStaging;
  clearStaging(folder);  // what a build that was killed left
  if (!disk.makeFolder(kStaging) || !disk.writeFile(std::string(kStaging) + "/temp.KIR", kir)) {
    *err = "cannot write " + staging + "/temp.KIR";
    clearStaging(folder);
    return false;
  }
  RunRequest r = request;
  r.workFolder = staging;
  ToolPrompts prompts(fs::path(o.model).stem().string());
  PosixProcessRunner runner;
  installInterruptHandler(&runner);
  DiskFileAccess files;
  RunOutcome built = buildProgram(r, files, runner, prompts);
  installInterruptHandler();  // the runner goes with this function
  if (built.status != RunStatus::Finished) {
    printOutcome(built);
    clearStaging(folder);
    *err = built.status == RunStatus::Cancelled ? "interrupted" : "the model was not built";
    return false;
  }
  return true;
}

/// Move the staged build into `<folder>/model`.
bool moveBuildIntoPlace(const std::string& folder, std::string* err) {
  DiskFileAccess disk(folder);
  if (!disk.makeFolder("model")) {
    *err = "cannot create the folder " + folder + "/model";
    return false;
  }
  for (const std::string& f : disk.listFiles(kStaging)) {
    std::error_code ec;
    fs::rename(fs::path(folder) / kStaging / f, fs::path(folder) / "model" / f, ec);
    if (ec) {
      *err = "cannot move " + f + " into " + folder + "/model: " + ec.message();
      return false;
    }
  }
  clearStaging(folder);
  return true;
}

/// Run the first variant here for at most a second to learn how much work one is: a variant
/// that ends counts as done (its status is written), one that does not is left for Slurm.
/// Return the chunk for tasks of about a second of work.
int measuredChunk(const std::string& program, const std::string& sweepFolder, FileAccess& files,
                  std::vector<uint64_t>* todo) {
  PosixProcessRunner runner;
  const std::string folder = variantName(todo->front());
  ProcessCommand command{{program}, sweepFolder + "/" + folder};
  command.outputFile = "stdout.txt";
  command.errorFile = "stderr.txt";
  const Clock::time_point start = Clock::now();
  const ProcessRunner::Handle handle = runner.start(command);
  if (handle == 0) return 1;
  ProcessResult result;
  if (runner.waitAny(1.0, &result) != handle) {
    runner.stop(handle);
    while (runner.waitAny(-1, &result) != handle) {
    }
    return 1;
  }
  const double seconds = secondsSince(start);
  const int code = result.signal != 0 ? 128 + result.signal : result.exitStatus;
  if (files.writeFile(folder + "/status", std::to_string(code) + "\n")) todo->erase(todo->begin());
  return chunkForWork(seconds, 1.0);
}

bool runOnSlurm(const KirnOptions& o, const std::string& folder, const std::string& program,
                FileAccess& files, StudyRecord* record, std::vector<uint64_t> todo,
                std::string* err) {
  SlurmArray a;
  a.folder = folder;
  a.program = program;
  a.timeoutSeconds = o.timeoutSeconds;
  a.sbatchOptions = o.sbatchOptions;
  const size_t wanted = todo.size();
  const int minimum = o.chunk > 0 ? o.chunk : measuredChunk(program, folder, files, &todo);
  if (todo.empty()) return true;
  a.chunk = chunkSize(todo.size(), o.maxTasks, minimum);
  const int tasks = taskCount(todo.size(), a.chunk);
  int n = 1;
  while (files.exists("slurm/todo-" + std::to_string(n) + ".txt")) ++n;
  const std::string todoName = "slurm/todo-" + std::to_string(n) + ".txt";
  record->files.push_back("slurm/job.sh");
  record->files.push_back(todoName);
  if (!files.writeFile(kStudyRecord, studyRecordText(*record)) || !files.makeFolder("slurm") ||
      !files.writeFile("slurm/job.sh", jobScript(a)) ||
      !files.writeFile(todoName, todoText(todo))) {
    *err = "cannot write the job script in " + folder + "/slurm";
    return false;
  }
  PosixProcessRunner runner;
  std::string jobId;
  if (!submitArray(runner, a, folder + "/slurm/job.sh", folder + "/" + todoName, tasks, &jobId,
                   err))
    return false;
  for (int t = 0; t < tasks; ++t)
    record->files.push_back("slurm/task-" + jobId + "_" + std::to_string(t) + ".log");
  if (!files.writeFile(kStudyRecord, studyRecordText(*record))) {
    *err = "cannot write " + folder + "/" + kStudyRecord;
    return false;
  }
  std::fprintf(stderr, "kirn: Slurm job %s, %d tasks of %d variants each\n", jobId.c_str(), tasks,
               a.chunk);
  const Clock::time_point start = Clock::now();
  auto tick = [&] {
    PoolProgress p;
    p.total = static_cast<int>(wanted);
    p.done = static_cast<int>(wanted - todo.size());
    for (uint64_t k : todo) {
      int code;
      bool cancelled;
      if (!readStatus(files, variantName(k), &code, &cancelled)) continue;
      ++p.done;
      if (!judgeVariant(files, variantName(k), code).ok) ++p.failed;
    }
    p.elapsedSeconds = secondsSince(start);
    if (p.done < p.total) showProgress(p);
    return !interrupted();
  };
  if (!waitForJob(runner, jobId, 1.0, tick, err)) return false;
  tick();
  return true;
}

}  // namespace

int sweepCommand(const KirnOptions& o, const ToolPaths& paths) {
  std::string err;
  BondGraphModel model;
  std::string kir;
  if (isKie(o.model)) {
    if (!loadModel(o.model, &model, &err)) return badArgument(err);
    if (o.autoCausality && !applyAutoCausality(&model, &err)) return failed(err);
    RunOutcome check;
    if (!modelDescriptionForRun(model, o.compilerType, &kir, &check)) {
      return failed(check.message);
    }
  } else if (!readWhole(o.model, &kir)) {
    return badArgument("cannot read the model " + o.model);
  }
  const CompilerType language = o.compilerType;
  if (!trustedModel(isKie(o.model) ? modelCode(model, language) : modelDescriptionCode(kir),
                    language, o.trust, &err))
    return failed(err);

  ParameterRecords records;
  if (!modelParameters(kir, o.compilerType, &records, &err)) return failed(err);
  std::vector<std::string> known = records.names(), initials = records.initialNames();
  for (const SweepSetting& setting : o.settings)
    if (std::find(known.begin(), known.end(), setting.name) == known.end() &&
        std::find(initials.begin(), initials.end(), setting.name) == initials.end()) {
      std::string list, initialList;
      for (const std::string& n : known) list += (list.empty() ? "" : ", ") + n;
      for (const std::string& n : initials) initialList += (initialList.empty() ? "" : ", ") + n;
      return badArgument("the model has no parameter " + setting.name +
                         " (its parameters: " + (list.empty() ? "none" : list) +
                         (initialList.empty() ? "" : "; its initial values: " + initialList) + ")");
    }

  // The plan, counted before anything is held.
  const uint64_t count =
      o.sample > 0 ? static_cast<uint64_t>(o.sample) : productCount(o.settings, UINT64_MAX);
  if (count == 0 || count > o.maxVariants) {
    const std::string shown = count == 0 ? "more than 18446744073709551615" : std::to_string(count);
    return badArgument("the plan has " + shown + " variants, more than the " +
                       std::to_string(o.maxVariants) + " allowed (--max-variants N raises it)");
  }
  uint64_t seed = o.seed;
  if (o.sample > 0 && !o.seedGiven) {
    seed = std::random_device()();
    std::fprintf(stderr, "kirn: --seed %llu draws this sample again\n",
                 static_cast<unsigned long long>(seed));
  }
  const VariantPlan plan =
      o.sample > 0 ? VariantPlan(o.settings, o.sample, seed) : VariantPlan(o.settings);
  const std::vector<std::string> names = settingNames(o.settings);
  const std::string plans = planText(names, plan);

  const std::string folder =
      absolute(o.folder.empty() ? "sweep-" + fs::path(o.model).stem().string() : o.folder);
  const std::string program = folder + "/model/temp";
  if (o.slurm) {
    SlurmArray script;
    script.folder = folder;
    script.program = program;
    if (!checkScriptNames(script, &err)) return badArgument(err);
  }
  if (!prepareFolder(folder, &err)) return badArgument(err);
  // One sweep at a time in a folder: a second one would build, write and judge over the first.
  FolderLock lock;
  if (!lock.tryLock(folder, &err))
    return failed(err + " (" + folder + "): another sweep or run uses this folder");
  DiskFileAccess files(folder);

  // An earlier study in the folder is continued (--retry), replaced (--force) or kept.
  RunRequest request = requestFor(o, paths, folder + "/model");
  const std::string build = buildText(request);
  StudyRecord earlier;
  std::string why;
  const bool hasEarlier = readStudyRecord(files, &earlier, &why);
  if (o.retry) {
    if (!hasEarlier) return badArgument(folder + " holds " + why);
    if (!checkRetry(files, earlier, kir, plans, build, &err))
      return badArgument("cannot retry the sweep in " + folder + ": " + err);
  } else if ((hasEarlier || files.exists("plan.csv")) && !o.force) {
    return badArgument(folder +
                       " holds an earlier sweep; --retry continues it, --force replaces "
                       "it, or give another --folder");
  }

  const Clock::time_point buildStart = Clock::now();
  StudyRecord record = earlier;
  if (!o.retry) {
    if (!buildStudyProgram(o, folder, kir, request, &err)) {
      if (interrupted()) return interruptedExitStatus();
      return failed(err + "; the folder is left as it was");
    }
    if (hasEarlier) {
      if (!removeStudy(files, earlier, &err)) return failed(err);
      removeEmptyFolders(folder, earlier.variants);
    }
    if (!moveBuildIntoPlace(folder, &err)) return failed(err);
    std::string programBytes;
    if (!files.readFile("model/temp", &programBytes))
      return failed("cannot read the built program " + program);
    record = StudyRecord();
    record.modelHash = contentHash(kir);
    record.programHash = contentHash(programBytes);
    record.build = build;
    record.planHash = contentHash(plans);
    record.variants = count;
    recordFolder(files, "model", &record);
    record.files.insert(record.files.end(), {"plan.csv", "sweep.csv", "summary.csv"});
    if (!files.writeFile(kStudyRecord, studyRecordText(record)) ||
        !files.writeFile("plan.csv", plans))
      return failed("cannot write the plan in " + folder);
  }
  std::string basePar;
  if (!files.readFile("model/temp.PAR", &basePar) || !records.parse(basePar, &err))
    return failed("the translated model has no readable temp.PAR: " + err);
  if ((o.endTime > 0 && !records.setEndTime(o.endTime)) ||
      (o.timeStep > 0 && !records.setTimeStep(o.timeStep)) ||
      (o.outputTimes > 0 && !records.setOutputTimes(o.outputTimes)))
    return failed("the translated temp.PAR has no simulation times to set");

  // Each variant's folder and parameter file; a retry runs again exactly what is not ok.
  CEmitter cEmitter;
  FortranEmitter fortranEmitter;
  const Emitter& emitter = o.isFortran() ? static_cast<const Emitter&>(fortranEmitter) : cEmitter;
  std::vector<uint64_t> todo;
  for (uint64_t k = 1; k <= count; ++k) {
    const std::string variant = variantName(k);
    int code;
    bool cancelled;
    if (o.retry && readStatus(files, variant, &code, &cancelled) &&
        judgeVariant(files, variant, code).ok)
      continue;
    const std::vector<double> values = plan.values(k - 1);
    for (size_t j = 0; j < names.size(); ++j) records.setValue(names[j], values[j]);
    if (!files.makeFolder(variant) || !files.removeFile(variant + "/status") ||
        !files.removeFile(variant + "/temp.csv") ||
        !files.writeFile(variant + "/temp.PAR", records.text(emitter)))
      return failed("cannot write " + folder + "/" + variant + "/temp.PAR");
    todo.push_back(k);
  }

  const double buildSeconds = secondsSince(buildStart);
  const Clock::time_point runStart = Clock::now();
  installInterruptHandler();
  // A variant's rows are read only once it has ended, so its program need not flush them one by
  // one (the integrators keep their block buffer; a write error still fails the variant).
  setenv("KIRN_RESULTS_BUFFERED", "1", 1);
  setenv("KIRN_PROGRESS", "0", 1);  // nor does anyone follow their progress
  if (o.slurm) {
    if (!todo.empty() && !runOnSlurm(o, folder, program, files, &record, todo, &err)) {
      endProgress();
      return failed(err);
    }
  } else {
    std::vector<std::string> folders;
    for (uint64_t k : todo) folders.push_back(variantName(k));
    PoolSettings pool;
    pool.program = program;
    pool.sweepFolder = folder;
    pool.workers = o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency());
    pool.timeoutSeconds = o.timeoutSeconds;
    PosixProcessRunner runner;
    runVariants(runner, files, pool, folders, showProgress, interrupted);
  }
  endProgress();

  const double runSeconds = secondsSince(runStart);
  const Clock::time_point collectStart = Clock::now();
  const std::vector<VariantOutcome> outcomes = collectOutcomes(files, count, interrupted());
  if (!writeSweepResults(names, plan, folder, outcomes, &err)) return failed(err);
  int ok = 0, ran = 0;
  for (size_t k = 0; k < outcomes.size(); ++k) ok += outcomes[k].ok;
  for (uint64_t k : todo) ran += outcomes[k - 1].done;
  std::fprintf(stderr,
               "kirn: %.2f s to build and write the variants, %.2f s to run %d of %zu, "
               "%.2f s to collect the results\n",
               buildSeconds, runSeconds, ran, todo.size(), secondsSince(collectStart));
  const uint64_t total = outcomes.size();
  std::printf("%d of %llu variants ok; results in %s/sweep.csv, summary in %s/summary.csv\n", ok,
              static_cast<unsigned long long>(total), folder.c_str(), folder.c_str());
  // The variants' folders are no longer needed for the results; an interrupted study keeps
  // them for --retry.
  if (o.keep != KeepVariants::All && !interrupted()) {
    for (uint64_t k = 1; k <= total; ++k) {
      if (o.keep == KeepVariants::Failed && !outcomes[k - 1].ok) continue;
      if (!removeVariant(files, folder, k, &err)) return failed(err);
    }
    std::error_code ec;
    fs::remove(folder + "/variants", ec);  // only when empty
  }
  if (interrupted()) {
    std::fprintf(stderr, "kirn: interrupted; what finished is kept (--retry runs the rest)\n");
    return interruptedExitStatus();
  }
  if (static_cast<uint64_t>(ok) < total) {
    std::fprintf(stderr,
                 "kirn: %llu variants failed, see %s/summary.csv (--retry runs them again)\n",
                 static_cast<unsigned long long>(total - ok), folder.c_str());
    return 1;
  }
  return 0;
}

namespace {

/// The number a count record of "temp.PAR" holds ("ND   %5d ..."), 0 when there is none.
int countRecord(const std::string& par, const char* code) {
  for (const std::string& line : splitLines(par))
    if (line.rfind(code, 0) == 0) return std::atoi(line.c_str() + 2);
  return 0;
}

/// The dummy relations of a C source: FU(2m-1) gives DE(m), FU(2m) gives DF(m), as the
/// integrator solves them ("DE(1)=...", "DF(1)=..." in the order of FU's cases).
std::vector<std::string> dummyRelations(const std::string& source) {
  std::vector<std::string> relations;
  bool inFu = false;
  int index = 0;
  for (std::string line : splitLines(source)) {
    if (line.rfind("double FU(int I", 0) == 0 && line.back() == '{') {
      inFu = true;
      continue;
    }
    if (!inFu) continue;
    if (line == "}") break;
    line.erase(0, line.find_first_not_of(' '));
    if (line.rfind("case ", 0) == 0) index = std::atoi(line.c_str() + 5);
    if (line.rfind("FU=", 0) == 0 && index > 0) {
      std::string expression = line.substr(3);
      if (!expression.empty() && expression.back() == ';') expression.pop_back();
      relations.push_back((index % 2 ? "DE(" + std::to_string((index + 1) / 2)
                                     : "DF(" + std::to_string(index / 2)) +
                          ")=" + expression);
    }
  }
  return relations;
}

}  // namespace

int equationsCommand(const KirnOptions& o, const ToolPaths&) {
  std::string err, kir;
  if (isKie(o.model)) {
    BondGraphModel model;
    if (!loadModel(o.model, &model, &err)) return badArgument(err);
    RunOutcome check;
    if (!modelDescriptionForRun(model, o.compilerType, &kir, &check)) {
      return failed(check.message);
    }
  } else if (!readWhole(o.model, &kir)) {
    return badArgument("cannot read the model " + o.model);
  }
  // The translator and the viewer's rewriting, both on files in memory, as Tarnis sees them.
  MemoryFileAccess files;
  files.files["temp.KIR"] = kir;
  std::string console;
  if ((o.isFortran() ? runFkirn(files, &console) : runCkirn3(files, &console)) != 0)
    return failed("the model does not translate: \"" + listingReason(console) + "\"");
  // The viewer's forms know the states of C and I elements only; with dummy pairs the state
  // equations hold DE(m) and DF(m), which the integrator solves from the dummy function.
  if (countRecord(files.files["temp.PAR"], "ND") > 0) {
    if (o.isFortran() || o.latex)
      return failed(
          "the model has dummy variables (DE, DF), which the viewer's forms do not "
          "cover; kirn equations without --fortran and --latex prints them as the "
          "translator wrote them");
    const std::string& source = files.files["temp.c"];
    std::fprintf(stderr,
                 "kirn: the model has dummy variables (DE, DF), which the viewer's forms "
                 "do not cover: the state equations and the dummy relations as the translator "
                 "wrote them\n");
    for (const std::string& s : cutStatements(readCBody(source), CompilerType::C))
      std::printf("%s\n", s.c_str());
    for (const std::string& r : dummyRelations(source)) std::printf("%s\n", r.c_str());
    return 0;
  }
  files.files["TarnisIni.txt"] =
      std::string(o.isFortran() ? "1" : "0") + "\n" + std::to_string(o.mode) + "\n";
  Rewrite rewrite(files);
  RewriteFailure failure;
  if (!rewrite.rewriteEqu(&failure)) return failed(failure.caption + ": " + failure.message);
  // Forms 2 and above eliminate equations into the others (their strings are empty); in forms
  // 0 and 1 every state has its equation.
  std::vector<std::string> shown;
  for (size_t k = 0; k < rewrite.displayStrings().size(); ++k)
    if (!rewrite.displayStrings()[k].empty())
      shown.push_back(rewrite.displayStrings()[k]);
    else if (o.mode <= 1)
      return failed("the viewer's form " + std::to_string(o.mode) +
                    " has nothing to show for state equation " + std::to_string(k + 1));
  if (o.latex) {
    std::printf("%s", latexEquations(shown).c_str());
  } else {
    for (const std::string& line : shown) std::printf("%s\n", line.c_str());
  }
  return 0;
}

}  // namespace kirn
