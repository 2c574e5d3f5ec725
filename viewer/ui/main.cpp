// Tarnis, the equation viewer: shows the state equations of the last translation in the
// working folder. It takes no arguments and always ends with exit code 0. For the
// documentation, TARNIS_SCREENSHOT=<file.png> saves a picture of the window and closes it.
#include <QApplication>
#include <QDir>

#include "file_access.h"
#include "language_choice.h"
#include "tarnis.h"
#include "viewer_prompts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  setLanguage(chosenLanguage());
  DiskFileAccess files(".");
  ViewerDialogPrompts prompts;
  return runTarnis(files, prompts, QDir::current().dirName(),
                   qEnvironmentVariable("TARNIS_SCREENSHOT"));
}
