// Times what the window does with the largest model (500 elements, 500 bonds) against the
// same window with an empty model: a repaint and a scroll step must stay one block copy of
// the canvas, so their times must not grow with the model; a full redraw must stay under
// 50 ms. Runs on Qt's offscreen platform unless another is chosen.
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "canvas_view.h"
#include "file_access.h"
#include "kie_file.h"
#include "main_window.h"

namespace {

/// 250 one-port elements, each on its own junction, the junctions chained into a ring:
/// 500 elements and 500 bonds spread over the drawing area.
std::unique_ptr<BondGraphModel> LargestModel() {
  auto m = std::make_unique<BondGraphModel>();
  std::string err;
  const ElementKind oneports[] = {ElementKind::C, ElementKind::I, ElementKind::R};
  for (int k = 0; k < 250; ++k) {
    const int x = 40 + (k % 25) * 58;
    const int y = 60 + (k / 25) * 95;
    const int j =
        m->placeElement(k % 2 ? ElementKind::OneJunction : ElementKind::ZeroJunction, x, y, &err);
    const int e = m->placeElement(oneports[k % 3], x + 28, y + 40, &err);
    if (j < 0 || e < 0) return nullptr;
  }
  for (int k = 0; k < 250; ++k) {
    if (m->addBond(2 * k, 5, 2 * k + 1, 1, false, &err) < 0) return nullptr;
  }
  for (int k = 0; k < 250; ++k) {
    const int next = (k + 1) % 250;
    if (m->addBond(2 * k, k + 1 < 250 ? 4 : 2, 2 * next, k + 1 < 250 ? 0 : 6, true, &err) < 0)
      return nullptr;
  }
  return m;
}

/// Median milliseconds of `runs` calls.
double Median(int runs, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

struct Figures {
  double repaint;
  double scroll;
  bool shown;
};

// A paint of the whole view into an image of its size: what the window system gets on every
// expose, through the view's own paint handler.
Figures Measure(MainWindow& w) {
  CanvasView* v = w.view();
  QWidget* port = v->viewport();
  QImage screen(port->size(), QImage::Format_RGB32);
  QScrollBar* bar = v->verticalScrollBar();
  bar->setValue(200);
  Figures f;
  f.repaint = Median(200, [&] { port->render(&screen); });
  bool down = true;
  f.scroll = Median(200, [&] {
    bar->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                            : QAbstractSlider::SliderSingleStepSub);
    down = !down;
    port->render(&screen);
  });
  // What was timed is the picture: the canvas at the scroll offset.
  const QImage& canvas = w.canvas().image();
  f.shown = screen ==
            canvas.copy(QRect(QPoint(v->scrollX(), v->scrollY() + kToolbarStrip), screen.size()));
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  const std::unique_ptr<BondGraphModel> model = LargestModel();
  if (!model || model->elementCount != 500 || model->bondCount != 500) {
    std::fprintf(stderr, "cannot build the largest model\n");
    return 1;
  }
  DiskFileAccess files;
  std::string err;
  const std::string path = folder.filePath("largest.KIE").toStdString();
  if (!saveKieFile(*model, files, path, &err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }

  NoWorkbenchDialogs dialogs;
  ScriptedQuestions questions;
  MainWindow empty(dialogs, questions, folder.path());
  MainWindow full(dialogs, questions, folder.path());
  questions.paths = {QString::fromStdString(path)};
  full.runCommand(kMenuOpen);
  if (full.model().bondCount != 500) {
    std::fprintf(stderr, "the window did not load the model\n");
    return 1;
  }
  empty.show();
  full.show();
  QApplication::processEvents();

  const Figures e = Measure(empty);
  const Figures f = Measure(full);
  if (!e.shown || !f.shown) {
    std::fprintf(stderr, "the view did not show the canvas\n");
    return 1;
  }
  QImage target(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
  const double redraw = Median(50, [&] { Canvas::redrawAll(target, full.model()); });
  const double copy = Median(50, [&] { target = full.canvas().image().copy(); });

  std::printf("window %dx%d, view %dx%d\n", full.width(), full.height(),
              full.view()->viewport()->width(), full.view()->viewport()->height());
  std::printf("repaint       empty %.3f ms   500/500 %.3f ms   ratio %.2f\n", e.repaint, f.repaint,
              f.repaint / e.repaint);
  std::printf("scroll step   empty %.3f ms   500/500 %.3f ms   ratio %.2f\n", e.scroll, f.scroll,
              f.scroll / e.scroll);
  std::printf("full redraw   500/500 %.2f ms (limit 50 ms); whole-canvas copy %.2f ms\n", redraw,
              copy);
  std::printf("a repaint is %.1f%% of a whole-canvas copy\n", 100.0 * f.repaint / copy);
  return redraw < 50.0 ? 0 : 1;
}
