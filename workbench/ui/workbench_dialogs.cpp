// The set of dialogs the program opens.
#include "workbench_dialogs.h"

std::unique_ptr<WorkbenchDialogs> MakeWorkbenchDialogs() {
  return std::make_unique<NoWorkbenchDialogs>();
}
