// Times Graph on a results file of 1,000,000 rows and 10 outputs, on Qt's offscreen platform:
// reading the file's bytes (the reference), reading it as results, opening it in the window up
// to the first picture drawn, and panning (each step: move the view, thin the curves again,
// draw the window), over the whole run and zoomed in to a tenth of it.
//   graph_bench [rows]
#include <unistd.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "file_access.h"
#include "graph_window.h"
#include "plot_view.h"
#include "results_file.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
/// Processor time of this process in ms: the machine's other load does not count in it.
double cpuMs() { return std::clock() * 1000.0 / CLOCKS_PER_SEC; }

/// Results as the integrator writes them: "%.10e" numbers, outputs of sizes 1e-6 to 1e3.
std::string makeResults(long rows, int outputs) {
  std::string text = "T";
  for (int k = 1; k <= outputs; ++k)
    text += ",OUT" + std::to_string(k);
  text += "\n";
  text.reserve(static_cast<std::size_t>(rows) * (outputs + 1) * 18);
  char number[40];
  auto put = [&](double v) {
    auto r = std::to_chars(number, number + sizeof number, v, std::chars_format::scientific, 10);
    text.append(number, r.ptr);
  };
  for (long i = 0; i < rows; ++i) {
    double t = i * 1e-6;
    put(t);
    for (int k = 1; k <= outputs; ++k) {
      text += ',';
      double scale = std::pow(10.0, k % 10 - 6);
      put(scale * (std::sin(t * 2 * k + k) + 0.05 * std::sin(t * 3000.0 * k)));
    }
    text += '\n';
  }
  return text;
}

struct Frames {
  double median, max;   // wall time per step
  double cpu;           // processor time per step, mean
  double thinCpu;       // of which moving the view and thinning the curves
};

/// `steps` pan steps of `part` of the view each, the window drawn after each.
Frames pan(GraphWindow& window, int steps, double part) {
  std::vector<double> ms;
  double cpu = 0, thin = 0;
  for (int i = 0; i < steps; ++i) {
    auto start = Clock::now();
    double cpuStart = cpuMs();
    window.plot().pan(i < steps / 2 ? part : -part, 0);
    for (const Curve& c : window.plot().curves())
      (void)window.plot().points(c, 561);
    thin += cpuMs() - cpuStart;
    double cpuAgain = cpuMs();
    window.view()->refresh();
    QImage frame = window.picture();
    cpu += cpuMs() - cpuAgain;
    ms.push_back(msSince(start));
    if (frame.isNull())
      std::abort();
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back(), cpu / steps, thin / steps};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int outputs = 10;

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("graph_bench_" + std::to_string(getpid()) + ".csv");
  DiskFileAccess disk;
  if (!disk.writeFile(file.string(), makeResults(rows, outputs))) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return 1;
  }
  std::string bytes;
  disk.readFile(file.string(), &bytes);  // into the page cache: every reading below is warm
  auto start = Clock::now();
  double cpu = cpuMs();
  disk.readFile(file.string(), &bytes);
  const double readMs = msSince(start), readCpu = cpuMs() - cpu;

  RunResults run;
  std::string err;
  start = Clock::now();
  cpu = cpuMs();
  if (!readResultsFile(file.string(), &run, &err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  const double parseMs = msSince(start), parseCpu = cpuMs() - cpu;

  GraphWindow window;
  window.resize(1000, 640);
  window.show();
  QApplication::processEvents();
  start = Clock::now();
  cpu = cpuMs();
  if (!window.openFiles({QString::fromStdString(file.string())}))
    return 1;
  QImage first = window.picture();
  const double openMs = msSince(start), openCpu = cpuMs() - cpu;

  // Thinning alone, for every curve over the whole run.
  const int pixels = static_cast<int>(window.view()->chart()->plotArea().width());
  cpu = cpuMs();
  std::size_t points = 0;
  for (const Curve& c : window.plot().curves())
    points += window.plot().points(c, pixels).size();
  const double thinCpu = cpuMs() - cpu;

  Frames whole = pan(window, 40, 0.01);
  window.plot().zoomTo(0.45, 0.55, 0, 1);
  Frames tenth = pan(window, 40, 0.01);
  std::filesystem::remove(file);

  std::printf("results file: %ld rows x %d outputs, %.1f MB; times wall (processor)\n", rows,
              outputs, bytes.size() / 1e6);
  std::printf("read the bytes (reference):  %8.1f ms (%7.1f ms)\n", readMs, readCpu);
  std::printf("read as results:             %8.1f ms (%7.1f ms)  %.1f x the reference\n", parseMs,
              parseCpu, parseCpu / readCpu);
  std::printf("open in the window, drawn:   %8.1f ms (%7.1f ms)  %.1f x the reference\n", openMs,
              openCpu, openCpu / readCpu);
  std::printf("thin %d curves to %d px:              (%7.1f ms)  %zu points kept\n",
              static_cast<int>(window.plot().curves().size()), pixels, thinCpu, points);
  std::printf("pan step, whole run:         %8.1f ms median, %.1f ms max (%.1f ms, thinning %.1f ms)\n",
              whole.median, whole.max, whole.cpu + whole.thinCpu, whole.thinCpu);
  std::printf("pan step, a tenth of it:     %8.1f ms median, %.1f ms max (%.1f ms, thinning %.1f ms)\n",
              tenth.median, tenth.max, tenth.cpu + tenth.thinCpu, tenth.thinCpu);
  return first.isNull() ? 1 : 0;
}
