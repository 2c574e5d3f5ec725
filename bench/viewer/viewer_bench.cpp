// Times the equation viewer on the 80-state chain model in display modes 0 to 9: the window is
// created, reads "TarnisIni.txt", "temp.c" and "sysvar.txt", rewrites, measures, renders the
// canvas on its first paint and shows it on the second. The series RC model (one state) is
// timed the same way as the reference of the same run. Each figure is the median of 5 runs.
//
//   viewer_bench <ckirn3> <chain_model.py> <series_rc.KIR> <python3>
#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "equation_window.h"

namespace fs = std::filesystem;

namespace {

class NoPrompts : public ViewerPrompts {
 public:
  void message(QWidget*, const QString& caption, const QString& text) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
  }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
};

struct Translation {
  std::string source;
  std::string sysvar;
};

// Runs `command` (which writes "temp.KIR" or nothing) and ckirn3 in a fresh folder.
bool translate(const std::string& ckirn3, const std::string& prepare, Translation* out) {
  fs::path folder = fs::temp_directory_path() / "kirn-viewer-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string command =
      "cd '" + folder.string() + "' && " + prepare + " && '" + ckirn3 + "' > listing.txt 2>&1";
  bool ok = std::system(command.c_str()) == 0;
  DiskFileAccess files(folder.string());
  files.readFile("temp.c", &out->source);
  files.readFile("sysvar.txt", &out->sysvar);
  fs::remove_all(folder);
  return ok && !out->source.empty();
}

// One run in `mode`, in milliseconds; the files are set out in memory beforehand.
double timeRun(const Translation& t, int mode, int* lines) {
  MemoryFileAccess files;
  files.files = {{"TarnisIni.txt", "0\n" + std::to_string(mode) + "\n"},
                 {"temp.c", t.source},
                 {"sysvar.txt", t.sysvar}};
  NoPrompts prompts;
  auto begin = std::chrono::steady_clock::now();
  double ms = 0;
  {
    EquationWindow window(files, prompts);
    if (!window.start()) return -1;
    window.show();
    // The first paint renders the canvas and asks for the second, which shows it.
    for (int i = 0; i < 1000 && !window.drawn(); ++i) QApplication::processEvents();
    QApplication::processEvents();
    ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    *lines = (window.view().extent.height - kFirstLine) / kLineHeight;
    if (!window.drawn()) return -1;
  }
  return ms;
}

double median(const Translation& t, int mode, int* lines) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    runs.push_back(timeRun(t, mode, lines));
    if (runs.back() < 0) return -1;
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: viewer_bench <ckirn3> <chain_model.py> <series_rc.KIR> <python3>\n");
    return 2;
  }
  QApplication app(argc, argv);
  Translation chain, rc;
  if (!translate(argv[1], "'" + std::string(argv[4]) + "' '" + argv[2] + "' 1000 0.001 > temp.KIR",
                 &chain) ||
      !translate(argv[1], "cp '" + std::string(argv[3]) + "' temp.KIR", &rc)) {
    std::fprintf(stderr, "translation failed\n");
    return 1;
  }
  int lines = 0;
  double reference = median(rc, 0, &lines);
  if (reference < 0) {
    std::fprintf(stderr, "the series RC model was not painted\n");
    return 1;
  }
  std::printf("series RC, mode 0 (reference): %.2f ms\n", reference);
  std::printf("80-state chain, files to painted window (median of 5):\n");
  std::printf("mode   ms      lines  x reference  share of 200 ms\n");
  double worst = 0;
  for (int mode = 0; mode <= 9; ++mode) {
    double ms = median(chain, mode, &lines);
    if (ms < 0) {
      std::fprintf(stderr, "mode %d: the window was not painted\n", mode);
      return 1;
    }
    worst = std::max(worst, ms);
    std::printf("%4d %7.2f %6d %11.1f %12.0f%%\n", mode, ms, lines, ms / reference, ms / 2.0);
  }
  std::printf("slowest mode: %.2f ms (%s the 200 ms budget)\n", worst,
              worst < 200 ? "within" : "OVER");
  return worst < 200 ? 0 : 1;
}
