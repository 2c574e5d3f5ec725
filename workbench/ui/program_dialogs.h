// The set of dialogs the program KIRT opens.
#pragma once

#include <memory>

#include "workbench_dialogs.h"

/// The program's dialogs with Qt's message boxes, the disk and the window's run side.
std::unique_ptr<WorkbenchDialogs> makeWorkbenchDialogs();
