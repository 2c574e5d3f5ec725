// The set of dialogs the program opens.
#include "program_dialogs.h"

#include "kirt_dialogs.h"
#include "window_run.h"

namespace {

/// What the program's dialogs ask through, read from and run with; a base of its own, so that
/// it is built before the dialogs that use it.
struct ProgramServices {
  QtUserQuestions questions;
  DiskFileAccess files;
  WindowRun run{questions};
};

class ProgramDialogs : private ProgramServices, public KirtDialogs {
 public:
  ProgramDialogs() : KirtDialogs(questions, files, run) {}
};

}  // namespace

std::unique_ptr<WorkbenchDialogs> makeWorkbenchDialogs() {
  return std::make_unique<ProgramDialogs>();
}
