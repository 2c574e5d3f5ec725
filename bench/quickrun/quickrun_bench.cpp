// Times the quick run of the DC motor example from the key (the F5 command) to its curves
// painted in the results dock (the command returned and the events it left handled, the plot
// view's paint among them), with the quick run's compiler tcc and with gcc -O2, against the
// compilers' own time on the same files in the same run: the compile line the quick run used
// (temp.c linked with the kept integrator object), run again by itself through /bin/sh. Also
// the compile of temp.c with the integrator's source, as a second reference. Runs on Qt's
// offscreen platform unless another is chosen; the integrator cache lives in a scratch folder
// and is filled before the timing.
//
//   quickrun_bench [runs]      medians of `runs` alternating runs (default 7)
//
// Exit status 2 when the quick run with tcc takes 0.5 s or more, or with gcc more than 1.2
// times the compile line alone.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kirt_dialogs.h"
#include "main_window.h"
#include "plot_view.h"
#include "results_dock.h"
#include "settings.h"
#include "user_questions.h"
#include "window_run.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

/// The compile line of the last run: the shell command that names temp.c.
std::string compileLine(const RunOutcome& outcome) {
  for (const ProcessCommand& c : outcome.commands)
    if (c.argv.size() == 3 && c.argv[0] == "/bin/sh" &&
        c.argv[2].find("temp.c ") != std::string::npos)
      return c.argv[2];
  return "";
}

/// Counts the paint events of the widget it watches, from the last watch().
class PaintCounter : public QObject {
 public:
  void watch(QWidget* widget) {
    count = 0;
    if (widget != watched_) {
      widget->installEventFilter(this);
      watched_ = widget;
    }
  }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == watched_ && event->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;

 private:
  QWidget* watched_ = nullptr;
};

double timeShell(const std::string& folder, const std::string& line) {
  const std::string command = "cd '" + folder + "' && " + line;
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const double t = seconds(start);
  if (status != 0) std::fprintf(stderr, "failed (%d): %s\n", status, line.c_str());
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir cache;
  qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  if (programOnPath("tcc").empty()) {
    std::fprintf(stderr, "tcc is not installed\n");
    return 1;
  }

  QTemporaryDir work;
  const std::string folder = work.path().toStdString();
  fs::copy_file(fs::path(KIRN_EXAMPLES_DIR) / "kie" / "dcmotor.KIE",
                fs::path(folder) / "dcmotor.KIE");
  ScriptedQuestions questions;
  DiskFileAccess files;
  WindowRun run(questions);
  run.programFolder = KIRN_TRANSLATOR_DIR;
  run.integratorFolder = KIRN_RUNTIME_SOURCE_DIR;
  KirtDialogs dialogs(questions, files, run);
  MainWindow window(dialogs, questions, work.path());
  window.resize(1000, 760);
  window.show();
  std::string err;
  if (!window.document().open(folder + "/dcmotor.KIE", &err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  const std::string ini = folder + "/kirn.ini";
  std::ofstream(ini) << "[Directory]\nData=Csv/\n[Compiler]\nType=0\nC_Command=gcc -O2 -o temp\n";

  struct Compiler {
    const char* name;
    const char* command;
    std::vector<double> quick, line, withSource, translate, simulate;
  };
  Compiler compilers[] = {{"tcc", "tcc -o temp", {}, {}, {}, {}, {}},
                          {"gcc -O2", "gcc -O2 -o temp", {}, {}, {}, {}, {}}};
  PaintCounter painted;
  auto quickRun = [&](Compiler& c, bool timed) {
    saveQuickRunCommand(files, ini, c.command, &err);
    const auto start = Clock::now();
    window.action(kMenuQuickRun)->trigger();
    ResultsDock* dock = window.resultsDock();
    // The run is over when the command returns; the plot is on the screen once the events it
    // left (the plot view's paint among them) are handled.
    painted.watch(dock->plotView()->viewport());
    QApplication::processEvents();
    const double t = seconds(start);
    if (painted.count == 0) {
      std::fprintf(stderr, "the plot was not painted after the run\n");
      return false;
    }
    if (!dock->hasCurrent()) {
      std::fprintf(stderr, "quick run failed: %s\n", dock->message().toUtf8().constData());
      return false;
    }
    const std::string line = compileLine(run.lastOutcome());
    if (line.find(c.command) != 0) {
      std::fprintf(stderr, "unexpected compile line: %s\n", line.c_str());
      return false;
    }
    if (!timed) return true;
    c.quick.push_back(t);
    // The same files: the translator's temp.c stays in the working folder after the run.
    c.line.push_back(timeShell(folder, line));
    std::string withSource =
        line.substr(0, line.find(" temp.c ")) + " temp.c runge.c -lm > /dev/null 2>&1";
    c.withSource.push_back(timeShell(folder, withSource));
    fs::remove(fs::path(folder) / "temp");
    // The two other programs of the run, by themselves: the translator on temp.KIR, and the
    // program kept in the dock's folder, writing its results in blocks as in the quick run.
    c.translate.push_back(
        timeShell(folder, std::string(KIRN_TRANSLATOR_DIR) + "/ckirn3 > /dev/null 2>&1"));
    c.simulate.push_back(timeShell(dock->programFolder().toStdString(),
                                   "KIRN_RESULTS_BUFFERED=1 ./temp > /dev/null 2>&1"));
    return true;
  };
  // Fill the integrator cache and the page cache.
  for (Compiler& c : compilers)
    if (!quickRun(c, false)) return 1;
  for (int r = 0; r < runs; ++r)
    for (Compiler& c : compilers)
      if (!quickRun(c, true)) return 1;

  std::printf("DC motor, %d runs each, medians (wall time)\n\n", runs);
  std::printf(
      "| compiler | key to plot | compile line alone | ratio | translator alone | "
      "./temp alone | rest | temp.c with runge.c |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (const Compiler& c : compilers) {
    const double rest = median(c.quick) - median(c.line) - median(c.translate) - median(c.simulate);
    std::printf("| %s | %.3f s | %.3f s | %.2f | %.3f s | %.3f s | %.3f s | %.3f s |\n", c.name,
                median(c.quick), median(c.line), median(c.quick) / median(c.line),
                median(c.translate), median(c.simulate), rest, median(c.withSource));
  }
  const bool tccFast = median(compilers[0].quick) < 0.5;
  const bool gccClose = median(compilers[1].quick) <= 1.2 * median(compilers[1].line);
  std::printf("\ntcc key to plot < 0.5 s: %s; gcc within 1.2x of its compile line: %s\n",
              tccFast ? "yes" : "no", gccClose ? "yes" : "no");
  return tccFast && gccClose ? 0 : 2;
}
