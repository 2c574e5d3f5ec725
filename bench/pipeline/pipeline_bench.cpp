// Whole runs of the DC motor (examples/dcmotor.KIR) through the run pipeline: the real ckirn3,
// gcc -O2 and ./temp in a scratch working folder, in the advanced mode so every copy is filed.
// A runner around the POSIX one times each program; the pipeline's own share is the run's
// wall time minus the three programs'. Prints each part and that share as a percentage, then
// the same run with the compiled integrator kept in a cache against gcc -O2 compiling the
// translated source alone, with and without linking it with the kept object, measured in turn
// with the runs.
//
//   pipeline_bench [runs]   (default 5; the figures are medians)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "process_runner.h"
#include "run_pipeline.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

/// The POSIX runner, with the wall time of each program it waited for.
class TimingRunner : public ProcessRunner {
 public:
  ProcessResult run(const ProcessCommand& command) override {
    const auto start = Clock::now();
    ProcessResult r = inner_.run(command);
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    return r;
  }
  bool startDetached(const ProcessCommand& command) override {
    return inner_.startDetached(command);
  }
  void cancel() override { inner_.cancel(); }
  std::vector<double> seconds;

 private:
  PosixProcessRunner inner_;
};

class NamedRun : public RunPrompts {
 public:
  bool askOutputFileName(std::string* name) override {
    *name = "dcmotor";
    return true;
  }
  void showCompilationStatus(const std::string&, const std::string&, const std::string&) override {}
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/// Medians of whole runs of `model`, each run's parts timed by the runner.
struct Timings {
  std::vector<double> translate, compile, simulate, total, own;
};

/// One whole run into `t`. Return false (with the reason printed) when it did not finish.
bool timeRun(const std::string& model, const RunRequest& request, Timings* t) {
  TimingRunner runner;
  NamedRun prompts;
  const auto start = Clock::now();
  DiskFileAccess disk;
  const RunOutcome out = runKirFile(model, request, disk, runner, prompts);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  if (out.status != RunStatus::Finished || runner.seconds.size() < 3) {
    std::fprintf(stderr, "%s\n%s\n", out.message.c_str(), out.details.c_str());
    return false;
  }
  // translate, [compiler version, integrator object,] compile and link, simulate
  const std::vector<double>& s = runner.seconds;
  double compile = 0;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) compile += s[i];
  t->translate.push_back(s.front());
  t->compile.push_back(compile);
  t->simulate.push_back(s.back());
  t->total.push_back(wall);
  t->own.push_back(wall - s.front() - compile - s.back());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::string folder = (fs::temp_directory_path() / "kirn-pipeline-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  RunRequest request;
  request.workFolder = folder;
  request.compilerType = CompilerType::C;
  request.compileCommand = "gcc -O2 -o temp";
  request.advanceMode = true;
  request.folders = {"Csv/",       "Advance/Par/", "Advance/KIR/",
                     "Advance/C/", "Advance/F/",   "Advance/Comp/"};
  request.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
  request.programFolder = KIRN_TRANSLATOR_DIR;
  const std::string model = std::string(KIRN_EXAMPLES_DIR) + "/dcmotor.KIR";
  RunRequest kept = request;
  kept.integratorCache = folder + "/cache";

  // Alternating: a run compiling the integrator, a run with the kept one, and the reference,
  // gcc -O2 compiling the translated source alone (the filed copy of temp.c).
  Timings plain, cached;
  std::vector<double> reference, linked;
  int status = timeRun(model, kept, &cached) ? 0 : 1;  // fills the cache; not counted
  cached = Timings();
  PosixProcessRunner shell;
  const ProcessCommand alone{{"/bin/sh", "-c", "gcc -O2 -c Advance/C/dcmotor.c -o alone.o"},
                             folder};
  // What the compile step cannot go below: temp.c compiled and linked with the kept object.
  const ProcessCommand link{
      {"/bin/sh", "-c", "gcc -O2 -o linked Advance/C/dcmotor.c cache/*.o -lm"}, folder};
  for (int k = 0; k < runs && status == 0; ++k) {
    if (!timeRun(model, request, &plain) || !timeRun(model, kept, &cached)) {
      status = 1;
      break;
    }
    const auto start = Clock::now();
    if (!shell.run(alone).succeeded()) {
      std::fprintf(stderr, "%s failed\n", alone.text().c_str());
      status = 1;
      break;
    }
    reference.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    const auto linkStart = Clock::now();
    if (!shell.run(link).succeeded()) {
      std::fprintf(stderr, "%s failed\n", link.text().c_str());
      status = 1;
      break;
    }
    linked.push_back(std::chrono::duration<double>(Clock::now() - linkStart).count());
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (status != 0) return status;

  const double t = Median(plain.total), o = Median(plain.own);
  std::printf("DC motor, whole run from dcmotor.KIR, median of %d runs (seconds)\n", runs);
  std::printf("  translate (ckirn3)   %8.4f\n", Median(plain.translate));
  std::printf("  compile (gcc -O2)    %8.4f\n", Median(plain.compile));
  std::printf("  simulate (./temp)    %8.4f\n", Median(plain.simulate));
  std::printf("  pipeline's own share %8.4f  (%.2f %% of the run)\n", o, 100 * o / t);
  std::printf("  whole run            %8.4f\n", t);
  const double c = Median(cached.total), r = Median(reference);
  std::printf("With the kept compiled integrator\n");
  std::printf("  compile (version, temp.c, link) %8.4f\n", Median(cached.compile));
  std::printf("  whole run            %8.4f  (%.2fx faster)\n", c, t / c);
  std::printf("  gcc -O2 -c temp.c    %8.4f  (reference)\n", r);
  std::printf("  gcc -O2 temp.c + kept object, linked %8.4f  (%.2fx the reference)\n",
              Median(linked), Median(linked) / r);
  // The program must be linked whatever is kept; the goal counts against compiling and linking
  // temp.c alone, the floor of the compile step.
  const double l = Median(linked);
  std::printf("  whole run / gcc -O2 -c temp.c              %6.2f\n", c / r);
  std::printf("  whole run / temp.c compiled and linked     %6.2f  (goal 1.5)\n", c / l);
  return 100 * o / t < 5 && c / l <= 1.5 ? 0 : 2;
}
