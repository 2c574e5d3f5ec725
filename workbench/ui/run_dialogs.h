// The workbench's full set of dialogs together with the window's run side they start.
#pragma once

#include "kirt_dialogs.h"
#include "window_run.h"

class RunDialogs : public KirtDialogs {
 public:
  /// `windowRun_` is only bound while the base is built and used once running.
  RunDialogs(UserQuestions& questions, FileAccess& files)
      : KirtDialogs(questions, files, windowRun_), windowRun_(questions) {}

  WindowRun& windowRun() { return windowRun_; }

 private:
  WindowRun windowRun_;
};
