// The viewer program's run, apart from main so that tests can run it with their own answers.
#pragma once

#include "file_access.h"
#include "viewer_prompts.h"

/// Create the window "Equation", start it, show it and run the event loop until it is closed.
/// A start-up failure has shown its message; the run then ends at once. Returns the exit
/// code, which is always 0. Needs a QApplication.
int runTarnis(FileAccess& files, ViewerPrompts& prompts);
