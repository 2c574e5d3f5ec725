// The viewer program's run: create, start, show, loop.
#include "tarnis.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "equation_window.h"

// The window is built on the caller's folder and prompts, which outlive it because the event loop
// runs inside this function.
int runTarnis(FileAccess& files, ViewerPrompts& prompts, const QString& folderName,
              const QString& screenshot) {
  EquationWindow window(files, prompts, folderName);
  // A failed start has already shown its message, so the run ends with 0 and no event loop.
  if (!window.start()) return 0;
  window.show();
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(0, &window, [&window, screenshot] {
      // The first paint only renders the canvas; the extra round lets a second paint copy it
      // before the grab.
      for (int i = 0; i < 100 && !window.drawn(); ++i) QApplication::processEvents();
      QApplication::processEvents();
      if (!window.grab().save(screenshot))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(screenshot));
      window.close();
    });
  }
  return QApplication::exec();
}
