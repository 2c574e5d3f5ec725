// The viewer program's run, apart from main so that tests can run it with their own answers.
#pragma once

#include "file_access.h"
#include "viewer_prompts.h"

#include <QString>

/// Create the window "Equation", start it, show it and run the event loop until it is closed.
/// A start-up failure has shown its message; the run then ends at once. Returns the exit
/// code, which is always 0. Needs a QApplication. `folderName` names the working folder in the
/// title. With `screenshot` set, the window saves a picture of itself there once the
/// equations are shown, and closes.
int runTarnis(FileAccess& files, ViewerPrompts& prompts, const QString& folderName = QString(),
              const QString& screenshot = QString());
