// The set of dialogs the program opens.
#include "workbench_dialogs.h"

#include "run_dialogs.h"

namespace {

/// What the program's dialogs ask through and read from; a base of its own, so that it is built
/// before the dialogs that use it.
struct ProgramServices {
  QtUserQuestions questions;
  DiskFileAccess files;
};

class ProgramDialogs : private ProgramServices, public RunDialogs {
 public:
  ProgramDialogs() : RunDialogs(questions, files) {}
};

}  // namespace

std::unique_ptr<WorkbenchDialogs> makeWorkbenchDialogs() {
  return std::make_unique<ProgramDialogs>();
}
