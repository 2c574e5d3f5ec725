// kirn's commands on the run pipeline of the workbench: the same checks, model description,
// translator, compile line, program and filing as a run from the window.
#include "kirn_commands.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "c_emitter.h"
#include "ckirn3_run.h"
#include "fkirn_run.h"
#include "folder_lock.h"
#include "fortran_emitter.h"
#include "kie_file.h"
#include "latex_export.h"
#include "model_description_writer.h"
#include "parameter_records.h"
#include "rewrite.h"
#include "run_pipeline.h"
#include "settings.h"
#include "slurm_batch.h"
#include "sweep_results.h"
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
    std::fprintf(stderr, "kirn: %s\n", kSteps[static_cast<int>(step)]);
  }

 private:
  std::string name_;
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
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    *err = "cannot create the folder " + folder;
    return false;
  }
  const std::string probe = folder + "/.kirn-write-test";
  bool ok = static_cast<bool>(std::ofstream(probe));
  fs::remove(probe, ec);
  if (!ok) *err = "cannot write into the folder " + folder;
  return ok;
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
  r.compilerType = o.fortran ? CompilerType::Fortran : CompilerType::C;
  r.autoTimeStep = o.autoStep;
  r.programFolder = paths.programFolder;
  r.integratorFolder = paths.integratorFolder;
  DiskFileAccess disk;
  Settings settings = initializeSettings(disk, folder);
  if (!settings.writeError.empty()) std::fprintf(stderr, "kirn: %s\n", settings.writeError.c_str());
  r.advanceMode = settings.advanceMode != 0;
  readRunSettings(disk, settings.iniPath, &r);
  if (r.compileCommand.empty()) r.compileCommand = o.fortran ? "gfortran -O2 -o temp" : "gcc -O2 -o temp";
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

void printOutcome(const RunOutcome& outcome) {
  for (const std::string& note : outcome.notes) std::fprintf(stderr, "kirn: %s\n", note.c_str());
  if (!outcome.translatorOutput.empty() && outcome.status != RunStatus::Finished)
    std::fprintf(stderr, "%s", outcome.translatorOutput.c_str());
  if (!outcome.simulationOutput.empty())
    std::fprintf(stderr, "%s", outcome.simulationOutput.c_str());
  if (outcome.status == RunStatus::Finished) return;
  std::fprintf(stderr, "kirn: %s\n", outcome.message.c_str());
  if (!outcome.details.empty() && outcome.details != outcome.translatorOutput &&
      outcome.details != outcome.simulationOutput)
    std::fprintf(stderr, "%s\n", outcome.details.c_str());
}

}  // namespace

ToolPaths findToolPaths(const char* argv0) {
  ToolPaths p;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  p.programFolder = self.parent_path().string();
  const fs::path candidates[] = {self.parent_path().parent_path() / "share" / "kirn",
                                 KIRN_DATA_DIR, KIRN_RUNTIME_SOURCE_DIR};
  for (const fs::path& c : candidates)
    if (fs::is_regular_file(c / "runge.c", ec)) {
      p.integratorFolder = c.string();
      break;
    }
  return p;
}

int runCommand(const KirnOptions& o, const ToolPaths& paths) {
  const std::string folder = absolute(o.folder.empty() ? "." : o.folder);
  std::string err;
  BondGraphModel model;
  if (isKie(o.model) && !loadModel(o.model, &model, &err)) return badArgument(err);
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
  RunOutcome outcome = isKie(o.model)
                           ? runDrawnModel(model, request, disk, runner, prompts)
                           : runModelDescription(absolute(o.model), request, disk, runner, prompts);
  printOutcome(outcome);
  if (outcome.status != RunStatus::Finished) return 1;
  for (const std::string& f : outcome.filed) std::printf("%s\n", f.c_str());
  return 0;
}

namespace {

/// Everything a sweep works with.
struct Sweep {
  std::string folder;                       ///< absolute
  std::vector<std::string> names;           ///< the swept parameters
  std::vector<std::vector<double>> variants;
  std::vector<std::string> folders;         ///< one per variant
  std::string program;                      ///< the compiled model
};

/// Translate the model in memory to learn its parameters: nothing is written, nothing runs.
bool modelParameters(const std::string& kir, bool fortran, ParameterRecords* records,
                     std::string* err) {
  MemoryFileAccess memory;
  memory.files["temp.KIR"] = kir;
  std::string console;
  int status = fortran ? runFkirn(memory, &console) : runCkirn3(memory, &console);
  if (status != 0) {
    *err = "the model does not translate:\n" + console;
    return false;
  }
  return records->parse(memory.files["temp.PAR"], err);
}

std::string planText(const Sweep& s) {
  std::string text = "variant";
  for (const std::string& n : s.names) text += "," + csvField(n);
  text += "\n";
  for (size_t k = 0; k < s.variants.size(); ++k) {
    text += std::to_string(k + 1);
    for (double v : s.variants[k]) text += "," + numberText(v);
    text += "\n";
  }
  return text;
}

/// The outcome of every variant from the status its run left in its folder.
std::vector<VariantOutcome> collectOutcomes(const Sweep& s) {
  std::vector<VariantOutcome> outcomes(s.folders.size());
  for (size_t k = 0; k < s.folders.size(); ++k) {
    int code;
    if (readStatus(s.folders[k], &code))
      outcomes[k] = judgeVariant(s.folders[k], code);
    else
      outcomes[k].reason = interrupted() ? "cancelled" : "not run";
  }
  return outcomes;
}

void showProgress(const PoolProgress& p) {
  if (isatty(2))
    std::fprintf(stderr, "\r%s", progressLine(p, 30).c_str());
  else if (p.done == p.total)
    std::fprintf(stderr, "%s\n", progressLine(p, 30).c_str());
}

bool runOnSlurm(const KirnOptions& o, const Sweep& s, const std::vector<int>& todo,
                std::string* err) {
  SlurmArray a;
  a.folder = s.folder;
  a.program = s.program;
  a.variants = static_cast<int>(s.variants.size());
  a.chunk = chunkSize(a.variants, o.maxTasks);
  a.sbatchOptions = o.sbatchOptions;
  std::error_code ec;
  fs::create_directories(s.folder + "/slurm", ec);
  const std::string script = s.folder + "/slurm/job.sh";
  std::ofstream(script, std::ios::binary) << jobScript(a);
  std::vector<int> tasks;
  for (int k : todo) {
    int t = taskOf(a, k);
    if (tasks.empty() || tasks.back() != t) tasks.push_back(t);
  }
  PosixProcessRunner runner;
  std::string jobId;
  if (!submitArray(runner, a, script, tasks, &jobId, err)) return false;
  std::fprintf(stderr, "kirn: Slurm job %s, %zu tasks of %d variants each\n", jobId.c_str(),
               tasks.size(), a.chunk);
  auto start = std::chrono::steady_clock::now();
  auto tick = [&] {
    PoolProgress p;
    p.total = static_cast<int>(todo.size());
    for (int k : todo) {
      int code;
      if (!readStatus(s.folders[k - 1], &code)) continue;
      ++p.done;
      if (!judgeVariant(s.folders[k - 1], code).ok) ++p.failed;
    }
    p.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    RunOutcome check;
    if (!modelDescriptionForRun(model, o.fortran ? CompilerType::Fortran : CompilerType::C, &kir,
                                &check)) {
      return failed(check.message);
    }
  } else if (!readWhole(o.model, &kir)) {
    return badArgument("cannot read the model " + o.model);
  }

  ParameterRecords records;
  if (!modelParameters(kir, o.fortran, &records, &err)) return failed(err);
  std::vector<std::string> known = records.names();
  for (const SweepSetting& setting : o.settings)
    if (std::find(known.begin(), known.end(), setting.name) == known.end()) {
      std::string list;
      for (const std::string& n : known) list += (list.empty() ? "" : ", ") + n;
      return badArgument("the model has no parameter " + setting.name +
                         " (its parameters: " + (list.empty() ? "none" : list) + ")");
    }

  Sweep s;
  s.folder = absolute(o.folder.empty() ? "sweep-" + fs::path(o.model).stem().string() : o.folder);
  if (!prepareFolder(s.folder, &err)) return badArgument(err);

  s.names = settingNames(o.settings);
  s.variants = o.sample > 0 ? latinHypercube(o.settings, o.sample, o.seed)
                            : productVariants(o.settings);
  for (size_t k = 1; k <= s.variants.size(); ++k) s.folders.push_back(variantFolder(s.folder, k));
  const std::string planPath = s.folder + "/plan.csv";
  const std::string plan = planText(s);
  if (o.retry) {
    std::string earlier;
    if (!readWhole(planPath, &earlier))
      return badArgument(s.folder + " holds no earlier sweep (no plan.csv)");
    if (earlier != plan)
      return badArgument(s.folder + " holds another sweep: the settings differ from its plan.csv");
  } else {
    std::error_code ec;
    fs::remove_all(s.folder + "/variants", ec);
    fs::remove_all(s.folder + "/slurm", ec);
    std::ofstream(planPath, std::ios::binary) << plan;
  }

  // The one program every variant runs.
  const std::string modelFolder = s.folder + "/model";
  if (!prepareFolder(modelFolder, &err)) return failed(err);
  if (isKie(o.model)) {
    std::ofstream(modelFolder + "/temp.KIR", std::ios::binary) << kir;
  } else {
    std::error_code ec;
    fs::copy_file(o.model, modelFolder + "/temp.KIR", fs::copy_options::overwrite_existing, ec);
  }
  RunRequest request = requestFor(o, paths, modelFolder);
  ToolPrompts prompts(fs::path(o.model).stem().string());
  PosixProcessRunner runner;
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
  };
  const Clock::time_point buildStart = Clock::now();
  DiskFileAccess disk;
  RunOutcome built = buildProgram(request, disk, runner, prompts);
  if (built.status != RunStatus::Finished) {
    printOutcome(built);
    return 1;
  }
  s.program = modelFolder + "/temp";
  std::string basePar;
  if (!readWhole(modelFolder + "/temp.PAR", &basePar) || !records.parse(basePar, &err))
    return failed("the translated model has no readable temp.PAR: " + err);

  // Each variant's folder and parameter file; a retry runs again only what did not succeed.
  CEmitter cEmitter;
  FortranEmitter fortranEmitter;
  const Emitter& emitter = o.fortran ? static_cast<const Emitter&>(fortranEmitter) : cEmitter;
  std::vector<int> todo;
  for (size_t k = 0; k < s.variants.size(); ++k) {
    int code;
    if (o.retry && readStatus(s.folders[k], &code) && judgeVariant(s.folders[k], code).ok) continue;
    std::error_code ec;
    fs::create_directories(s.folders[k], ec);
    fs::remove(s.folders[k] + "/status", ec);
    fs::remove(s.folders[k] + "/temp.csv", ec);
    for (size_t j = 0; j < s.names.size(); ++j) records.setValue(s.names[j], s.variants[k][j]);
    std::ofstream par(s.folders[k] + "/temp.PAR", std::ios::binary);
    par << records.text(emitter);
    if (!par.flush()) return failed("cannot write " + s.folders[k] + "/temp.PAR");
    todo.push_back(static_cast<int>(k + 1));
  }

  const double buildSeconds = seconds(buildStart);
  const Clock::time_point runStart = Clock::now();
  installInterruptHandler();
  if (o.slurm) {
    if (!todo.empty() && !runOnSlurm(o, s, todo, &err)) return failed(err);
  } else {
    std::vector<std::string> folders;
    for (int k : todo) folders.push_back(s.folders[k - 1]);
    int workers = o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency());
    runVariants(s.program, folders, workers, showProgress);
  }

  const double runSeconds = seconds(runStart);
  const Clock::time_point collectStart = Clock::now();
  std::vector<VariantOutcome> outcomes = collectOutcomes(s);
  const std::string longPath = s.folder + "/sweep.csv", summaryPath = s.folder + "/summary.csv";
  if (!writeSweepResults(s.names, s.variants, s.folders, outcomes, longPath, summaryPath, &err))
    return failed(err);
  std::fprintf(stderr, "kirn: %.2f s to build and write the variants, %.2f s to run %zu, %.2f s "
               "to collect the results\n",
               buildSeconds, runSeconds, todo.size(), seconds(collectStart));
  int ok = 0;
  for (const VariantOutcome& v : outcomes) ok += v.ok;
  const int total = static_cast<int>(outcomes.size());
  std::printf("%d of %d variants ok; results in %s, summary in %s\n", ok, total, longPath.c_str(),
              summaryPath.c_str());
  if (interrupted()) return failed("interrupted; what finished is kept");
  if (ok < total) {
    std::fprintf(stderr, "kirn: %d variants failed, see %s%s\n", total - ok, summaryPath.c_str(),
                 o.slurm ? " (kirn sweep ... --retry resubmits them)" : "");
    return 1;
  }
  return 0;
}

int equationsCommand(const KirnOptions& o, const ToolPaths&) {
  std::string err, kir;
  if (isKie(o.model)) {
    BondGraphModel model;
    if (!loadModel(o.model, &model, &err)) return badArgument(err);
    RunOutcome check;
    if (!modelDescriptionForRun(model, o.fortran ? CompilerType::Fortran : CompilerType::C, &kir,
                                &check)) {
      return failed(check.message);
    }
  } else if (!readWhole(o.model, &kir)) {
    return badArgument("cannot read the model " + o.model);
  }
  // The translator and the viewer's rewriting, both on files in memory, as Tarnis sees them.
  MemoryFileAccess files;
  files.files["temp.KIR"] = kir;
  std::string console;
  if ((o.fortran ? runFkirn(files, &console) : runCkirn3(files, &console)) != 0) {
    std::fprintf(stderr, "%s", console.c_str());
    return failed("the model does not translate");
  }
  files.files["TarnisIni.txt"] = std::string(o.fortran ? "1" : "0") + "\n" +
                                 std::to_string(o.mode) + "\n";
  Rewrite rewrite(files);
  RewriteFailure failure;
  if (!rewrite.rewriteEqu(&failure)) return failed(failure.caption + ": " + failure.message);
  if (o.latex) {
    std::printf("%s", latexEquations(rewrite.displayStrings()).c_str());
  } else {
    for (const std::string& line : rewrite.displayStrings()) std::printf("%s\n", line.c_str());
  }
  return 0;
}

}  // namespace kirn
