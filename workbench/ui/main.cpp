// KIRT: the bond-graph workbench. Create the window, show it, ask for the compiler, loop.
#include <QApplication>
#include <QDir>

#include "language_choice.h"
#include "main_window.h"
#include "user_questions.h"
#include "program_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  setLanguage(chosenLanguage());
  std::unique_ptr<WorkbenchDialogs> dialogs = makeWorkbenchDialogs();
  QtUserQuestions questions;
  MainWindow window(*dialogs, questions, QDir::currentPath());
  window.show();
  dialogs->selectCompiler(&window, window.state());
  return app.exec();
}
