// The viewer program's run: create, start, show, loop.
#include "tarnis.h"

#include <QApplication>

#include "equation_window.h"

int runTarnis(FileAccess& files, ViewerPrompts& prompts) {
  EquationWindow window(files, prompts);
  if (!window.start()) return 0;
  window.show();
  return QApplication::exec();
}
