// The set of dialogs the program opens.
#include "workbench_dialogs.h"

#include "kirt_dialogs.h"

namespace {

/// The dialogs with the questions, the disk and the run side they use.
class ProgramDialogs : public KirtDialogs {
 public:
  ProgramDialogs() : KirtDialogs(questions_, files_, run_), run_(questions_) {}

 private:
  QtUserQuestions questions_;
  DiskFileAccess files_;
  WindowRun run_;
};

}  // namespace

std::unique_ptr<WorkbenchDialogs> MakeWorkbenchDialogs() {
  return std::make_unique<ProgramDialogs>();
}
