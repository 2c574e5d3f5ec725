// Whole runs of the DC motor (examples/dcmotor.KIR) through the run pipeline: the real ckirn3,
// gcc -O2 and ./temp in a scratch working folder, in the advanced mode so every copy is filed.
// A runner around the POSIX one times each program; the pipeline's own share is the run's
// wall time minus the three programs'. Prints each part and that share as a percentage.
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
  void showCompilationStatus(const std::string&, const std::string&,
                             const std::string&) override {}
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
  request.folders = {"Csv/", "Advance/Par/", "Advance/KIR/", "Advance/C/", "Advance/F/",
                     "Advance/Comp/"};
  request.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
  request.programFolder = KIRN_TRANSLATOR_DIR;
  const std::string model = std::string(KIRN_EXAMPLES_DIR) + "/dcmotor.KIR";

  std::vector<double> translate, compile, simulate, total, own;
  int status = 0;
  for (int k = 0; k < runs; ++k) {
    TimingRunner runner;
    NamedRun prompts;
    const auto start = Clock::now();
    DiskFileAccess disk;
    const RunOutcome out = runKirFile(model, request, disk, runner, prompts);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (out.status != RunStatus::Finished || runner.seconds.size() != 3) {
      std::fprintf(stderr, "run %d: %s\n%s\n", k + 1, out.message.c_str(), out.details.c_str());
      status = 1;
      break;
    }
    translate.push_back(runner.seconds[0]);
    compile.push_back(runner.seconds[1]);
    simulate.push_back(runner.seconds[2]);
    total.push_back(wall);
    own.push_back(wall - runner.seconds[0] - runner.seconds[1] - runner.seconds[2]);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (status != 0) return status;

  const double t = Median(total), o = Median(own);
  std::printf("DC motor, whole run from dcmotor.KIR, median of %d runs (seconds)\n", runs);
  std::printf("  translate (ckirn3)   %8.4f\n", Median(translate));
  std::printf("  compile (gcc -O2)    %8.4f\n", Median(compile));
  std::printf("  simulate (./temp)    %8.4f\n", Median(simulate));
  std::printf("  pipeline's own share %8.4f  (%.2f %% of the run)\n", o, 100 * o / t);
  std::printf("  whole run            %8.4f\n", t);
  return 100 * o / t < 5 ? 0 : 2;
}
