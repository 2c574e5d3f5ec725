// Times live tuning on the DC motor: from a slider change to the plot redrawn with the new run,
// against its parts measured alone in the same run (the parameter file written, the program
// run, the results read, the plot redrawn). Exits non-zero when the median change takes 50 ms
// or more. Runs on Qt's offscreen platform unless another is chosen.
#include <QApplication>
#include <QSlider>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_access.h"
#include "model_document.h"
#include "plot_view.h"
#include "process_runner.h"
#include "results_dock.h"
#include "results_file.h"
#include "tuning.h"
#include "tuning_panel.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

/// Median milliseconds of `runs` calls of `work` (given the call's number).
double timed(int runs, const std::function<void(int)>& work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    work(i);
    ms.push_back(msSince(start));
  }
  return median(ms);
}

/// CPU milliseconds used so far by this process (`who` RUSAGE_SELF) or its ended children.
double cpuMs(int who) {
  rusage u{};
  getrusage(who, &u);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

bool fail(const std::string& message) {
  std::fprintf(stderr, "tuning_bench: %s\n", message.c_str());
  return false;
}

/// Translate and compile the DC motor in `folder` and run it once, as a quick run leaves it.
bool buildDcMotor(const fs::path& folder) {
  std::error_code ec;
  fs::copy_file(fs::path(KIRN_EXAMPLES_DIR) / "dcmotor.KIR", folder / "temp.KIR", ec);
  fs::copy_file(fs::path(KIRN_RUNTIME_SOURCE_DIR) / "runge.c", folder / "runge.c", ec);
  const std::string line = "cd '" + folder.string() +
                           "' && '" KIRN_CKIRN3 "' > /dev/null 2>&1 && " +
                           "gcc -O2 -o temp temp.c runge.c -lm && ./temp";
  return std::system(line.c_str()) == 0 || fail("cannot build the DC motor: " + line);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = 31;
  const fs::path folder =
      fs::temp_directory_path() / ("kirn-tuning-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  struct Cleanup {
    fs::path path;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } cleanup{folder};
  if (!buildDcMotor(folder)) return 1;

  DiskFileAccess disk;
  ModelDocument document(disk);
  ResultsDock dock;
  dock.resize(1100, 420);
  dock.show();
  dock.setProgramFolder(QString::fromStdString(folder.string()));
  if (!dock.showRunFile((folder / "temp.csv").string(), "dcmotor")) return fail("no quick run"), 1;
  TuningPanel* panel = attachTuningPanel(&dock, document, [&folder] {
    return TuningSource{QString::fromStdString(folder.string()), CompilerType::C, "dcmotor"};
  });
  emit dock.runFinished(true);
  if (panel->rows() == 0 || panel->parameterName(0) != "V0") return fail("no V0 row"), 1;
  dock.keepCurrent();
  QApplication::processEvents();

  // The whole chain: a slider change, the run, the dock's plot rebuilt and painted. The slider
  // goes back and forth between two voltages, so every run is a new curve over the kept one.
  std::vector<TuningRun> chain;
  QObject::connect(panel, &TuningPanel::runEnded,
                   [&chain](const TuningRun& r, const QString&) { chain.push_back(r); });
  QSlider* slider = panel->slider(0);
  const double selfBefore = cpuMs(RUSAGE_SELF), childrenBefore = cpuMs(RUSAGE_CHILDREN);
  const double change = timed(runs, [&](int i) {
    slider->setValue(i % 2 ? 600 : 700);
    dock.plotView()->viewport()->repaint();
  });
  const double changeSelfCpu = (cpuMs(RUSAGE_SELF) - selfBefore) / runs;
  const double changeProgramCpu = (cpuMs(RUSAGE_CHILDREN) - childrenBefore) / runs;
  if (chain.size() != static_cast<size_t>(runs) ||
      !std::all_of(chain.begin(), chain.end(), [](const TuningRun& r) { return r.ok; }))
    return fail("a tuned run failed: " + (chain.empty() ? std::string() : chain.back().message)), 1;

  // The parts alone.
  Tuning tuning;
  std::string err, par, results;
  if (!disk.readFile((folder / "temp.PAR").string(), &par)) return fail("no temp.PAR"), 1;
  const fs::path alone = folder / "alone";
  if (!tuning.prepare((folder / "temp").string(), par, alone.string(), &err)) return fail(err), 1;
  DiskFileAccess scratch(alone.string());
  const double write = timed(runs, [&](int i) {
    tuning.setValue("V0", i % 2 ? 20 : 30);
    const std::string text = tuning.parameterFile();
    std::FILE* f = std::fopen((alone / "temp.PAR").c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  });
  PosixProcessRunner posix;
  const double childrenAlone = cpuMs(RUSAGE_CHILDREN);
  const double program = timed(runs, [&](int) {
    posix.run({{(alone / "temp").string()}, alone.string()});
  });
  const double programCpu = (cpuMs(RUSAGE_CHILDREN) - childrenAlone) / runs;
  RunResults run;
  const double read = timed(runs, [&](int) {
    scratch.readFile("temp.csv", &results);
    parseResults(results, "temp.csv", &run, &err);
  });
  if (run.rows() == 0) return fail("no results: " + err), 1;
  const double redraw = timed(runs, [&](int i) {
    dock.showRun(run, i % 2 ? "a" : "b");
    dock.plotView()->viewport()->repaint();
  });

  std::vector<double> inWrite, inRun, inRead;
  for (const TuningRun& r : chain) {
    inWrite.push_back(r.writeSeconds * 1000);
    inRun.push_back(r.runSeconds * 1000);
    inRead.push_back(r.readSeconds * 1000);
  }
  const double parts = write + program + read + redraw;
  std::printf("DC motor, %zu rows x %zu outputs, medians of %d\n", run.rows(), run.outputs(), runs);
  std::printf("| what | alone | in the chain |\n|---|---|---|\n");
  std::printf("| temp.PAR written | %.3f ms | %.3f ms |\n", write, median(inWrite));
  std::printf("| program run (fork to exit) | %.3f ms | %.3f ms (QProcess) |\n", program,
              median(inRun));
  std::printf("| results read and parsed | %.3f ms | %.3f ms (read only) |\n", read,
              median(inRead));
  std::printf("| plot redrawn and painted | %.3f ms | |\n", redraw);
  std::printf("| sum of the parts | %.3f ms | |\n", parts);
  std::printf("| slider change to painted plot | | %.3f ms (limit 50) |\n", change);
  std::printf("ratio change / sum of parts: %.2f; change / program alone: %.2f\n", change / parts,
              change / program);
  std::printf(
      "CPU per change: %.3f ms in the workbench + %.3f ms in the program "
      "(the program alone: %.3f ms)\n",
      changeSelfCpu, changeProgramCpu, programCpu);
  return change < 50 ? 0 : 1;
}
