// Times Graph on a results file of 10,000,000 rows and 10 outputs, on Qt's offscreen platform:
// reading the file's bytes once as plainly as can be (the reference: read() into one small
// buffer), reading it as results, opening it in the window up to the first picture drawn, the
// memory that takes beside the numbers themselves, and panning (each step: move the view, thin
// the curves again, draw the window), over the whole run and zoomed in to a tenth of it.
//   graph_bench [rows] [--file path]
// With --file the results file is written at `path` when it is not there yet, and kept, so
// that repeated measurements need not write it again (delete it when done).
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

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

/// Results as the integrator writes them: "%.10e" numbers, outputs of sizes 1e-6 to 1e3. Written
/// a block of rows at a time, so that the benchmark itself holds no copy of the file.
bool writeResults(const std::string& path, long rows, int outputs) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::string text = "T";
  for (int k = 1; k <= outputs; ++k) text += ",OUT" + std::to_string(k);
  text += "\n";
  char number[40];
  auto put = [&](double v) {
    auto r = std::to_chars(number, number + sizeof number, v, std::chars_format::scientific, 10);
    text.append(number, r.ptr);
  };
  bool ok = true;
  for (long i = 0; i < rows && ok; ++i) {
    double t = i * 1e-6;
    put(t);
    for (int k = 1; k <= outputs; ++k) {
      text += ',';
      double scale = std::pow(10.0, k % 10 - 6);
      put(scale * (std::sin(t * 2 * k + k) + 0.05 * std::sin(t * 3000.0 * k)));
    }
    text += '\n';
    if (text.size() > (1 << 20) || i + 1 == rows) {
      ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
      text.clear();
    }
  }
  return std::fclose(file) == 0 && ok;
}

/// One read of the whole file through a small buffer: what any reader must at least spend.
std::size_t plainRead(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  static char buffer[1 << 20];
  std::size_t total = 0;
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) total += static_cast<std::size_t>(n);
  ::close(fd);
  return total;
}

/// A window of 1000 x 640 on screen, laid out.
void showWindow(GraphWindow& window) {
  window.resize(1000, 640);
  window.show();
  QApplication::processEvents();
}

/// Open `file` in the window up to the first picture drawn: wall and processor time.
struct Opened {
  double ms = 0, cpu = 0;
  bool ok = false;
};
Opened openTimed(GraphWindow& window, const std::filesystem::path& file) {
  auto start = Clock::now();
  double cpu = cpuMs();
  Opened opened;
  opened.ok =
      window.openFiles({QString::fromStdString(file.string())}) && !window.picture().isNull();
  opened.ms = msSince(start);
  opened.cpu = cpuMs() - cpu;
  return opened;
}

/// Drop the file's pages from the page cache, so that the next read comes from the disk.
void evict(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

/// Resident memory of this process now, and its peak since resetPeak(), in bytes.
std::size_t statusBytes(const char* key) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  char line[256];
  std::size_t kb = 0;
  while (status && std::fgets(line, sizeof line, status))
    if (std::strncmp(line, key, std::strlen(key)) == 0)
      kb = std::strtoull(line + std::strlen(key), nullptr, 10);
  if (status) std::fclose(status);
  return kb * 1024;
}
void resetPeak() {
  std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
  if (refs) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

struct Frames {
  double median, max;  // wall time per step
  double cpu;          // processor time per step, mean
  double thinCpu;      // of which moving the view and thinning the curves
};

/// `steps` pan steps of `part` of the view each, the window drawn after each.
Frames pan(GraphWindow& window, int steps, double part) {
  std::vector<double> ms;
  double cpu = 0, thin = 0;
  for (int i = 0; i < steps; ++i) {
    auto start = Clock::now();
    double cpuStart = cpuMs();
    window.plot().pan(i < steps / 2 ? part : -part, 0);
    for (const Curve& c : window.plot().curves()) (void)window.plot().points(c, 561);
    thin += cpuMs() - cpuStart;
    double cpuAgain = cpuMs();
    window.view()->refresh();
    QImage frame = window.picture();
    cpu += cpuMs() - cpuAgain;
    ms.push_back(msSince(start));
    if (frame.isNull()) std::abort();
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back(), cpu / steps, thin / steps};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  long rows = 10000000;
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("graph_bench_" + std::to_string(getpid()) + ".csv");
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--file") == 0 && i + 1 < argc)
      file = argv[++i], keep = true;
    else
      rows = std::atol(argv[i]);
  }
  const int outputs = 10;

  if (!(keep && std::filesystem::exists(file)) && !writeResults(file.string(), rows, outputs)) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return 1;
  }
  // The reference from the disk, then warm: the file in the page cache.
  evict(file.string());
  auto start = Clock::now();
  double cpu = cpuMs();
  plainRead(file.string());
  const double coldReadMs = msSince(start);
  start = Clock::now();
  cpu = cpuMs();
  const std::size_t bytes = plainRead(file.string());
  const double readMs = msSince(start), readCpu = cpuMs() - cpu;

  double parseMs = 0, parseCpu = 0;
  {
    RunResults run;
    std::string err;
    start = Clock::now();
    cpu = cpuMs();
    if (!readResultsFile(file.string(), &run, &err)) {
      std::fprintf(stderr, "%s\n", err.c_str());
      return 1;
    }
    parseMs = msSince(start), parseCpu = cpuMs() - cpu;
    rows = static_cast<long>(run.rows());
  }

  GraphWindow window;
  showWindow(window);
  const std::size_t before = statusBytes("VmRSS:");
  resetPeak();
  const Opened open = openTimed(window, file);
  if (!open.ok) return 1;
  const double openMs = open.ms, openCpu = open.cpu;
  const double numbers = 8.0 * static_cast<double>(rows) * (outputs + 1);
  const double peak = static_cast<double>(statusBytes("VmHWM:")) - static_cast<double>(before);
  // The same from the disk, as after a run whose results have left the page cache.
  double coldOpenMs = 0;
  {
    GraphWindow coldWindow;
    showWindow(coldWindow);
    evict(file.string());
    const Opened cold = openTimed(coldWindow, file);
    if (!cold.ok) return 1;
    coldOpenMs = cold.ms;
  }

  // Thinning alone, for every curve over the whole run.
  const int pixels = static_cast<int>(window.view()->chart()->plotArea().width());
  cpu = cpuMs();
  std::size_t points = 0;
  for (const Curve& c : window.plot().curves()) points += window.plot().points(c, pixels).size();
  const double thinCpu = cpuMs() - cpu;

  Frames whole = pan(window, 40, 0.01);
  window.plot().zoomTo(0.45, 0.55, 0, 1);
  Frames tenth = pan(window, 40, 0.01);
  if (!keep) std::filesystem::remove(file);

  // A wide file: 3,000 outputs of 501 rows, opened to the first picture.
  const std::filesystem::path wide = std::filesystem::temp_directory_path() /
                                     ("graph_bench_wide_" + std::to_string(getpid()) + ".csv");
  if (!writeResults(wide.string(), 501, 3000)) return 1;
  plainRead(wide.string());
  start = Clock::now();
  cpu = cpuMs();
  const std::size_t wideBytes = plainRead(wide.string());
  const double wideReadMs = msSince(start), wideReadCpu = cpuMs() - cpu;
  GraphWindow wideWindow;
  showWindow(wideWindow);
  const Opened wideOpen = openTimed(wideWindow, wide);
  if (!wideOpen.ok) return 1;
  const double wideOpenMs = wideOpen.ms, wideOpenCpu = wideOpen.cpu;
  std::filesystem::remove(wide);

  std::printf("results file: %ld rows x %d outputs, %.1f MB; times wall (processor)\n", rows,
              outputs, bytes / 1e6);
  std::printf("read the bytes (reference):  %8.1f ms (%7.1f ms)\n", readMs, readCpu);
  std::printf(
      "read as results:             %8.1f ms (%7.1f ms)  %.2f x the reference (wall %.2f x)\n",
      parseMs, parseCpu, parseCpu / readCpu, parseMs / readMs);
  std::printf(
      "open in the window, drawn:   %8.1f ms (%7.1f ms)  %.2f x the reference (wall %.2f x)\n",
      openMs, openCpu, openCpu / readCpu, openMs / readMs);
  std::printf("from the disk: read %.1f ms, open in the window %.1f ms, %.2f x the read\n",
              coldReadMs, coldOpenMs, coldOpenMs / coldReadMs);
  std::printf("memory taken by the open:    %8.1f MB, %.3f x the numbers (%.1f MB)\n", peak / 1e6,
              peak / numbers, numbers / 1e6);
  std::printf("thin %d curves to %d px:              (%7.1f ms)  %zu points kept\n",
              static_cast<int>(window.plot().curves().size()), pixels, thinCpu, points);
  std::printf(
      "pan step, whole run:         %8.1f ms median, %.1f ms max (%.1f ms, thinning %.1f ms)\n",
      whole.median, whole.max, whole.cpu + whole.thinCpu, whole.thinCpu);
  std::printf(
      "pan step, a tenth of it:     %8.1f ms median, %.1f ms max (%.1f ms, thinning %.1f ms)\n",
      tenth.median, tenth.max, tenth.cpu + tenth.thinCpu, tenth.thinCpu);
  std::printf("wide file: 501 rows x 3000 outputs, %.1f MB, read %.1f ms (%.1f ms)\n",
              wideBytes / 1e6, wideReadMs, wideReadCpu);
  std::printf("open in the window, drawn:   %8.1f ms (%7.1f ms)  %.1f x the reference\n",
              wideOpenMs, wideOpenCpu, wideOpenCpu / wideReadCpu);
  return 0;
}
