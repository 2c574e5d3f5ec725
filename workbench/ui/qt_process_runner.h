// The window's process runner: QProcess waited for in a local event loop, so the window
// stays painted and a cancel button can be pressed while a translator, compiler or
// simulation program runs.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "process_runner.h"

class QProcess;

class QtProcessRunner : public ProcessRunner {
 public:
  /// run() spins an event loop until the program ends; cancel() from an event handler during
  /// that loop ends the program's whole process group.
  ProcessResult run(const ProcessCommand& command) override;
  bool startDetached(const ProcessCommand& command) override;
  void cancel() override;

 private:
  QPointer<QProcess> running_;
  bool cancelRequested_ = false;
};
