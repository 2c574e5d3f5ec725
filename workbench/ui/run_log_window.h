// The run log: what the last run's programs printed (the translator's listing and messages,
// "R_Process.txt", the simulation program's output) and the command lines started, since no
// console shows them on Linux. A window of its own beside the main window.
#pragma once

#include <QWidget>

#include "run_pipeline.h"

class QPlainTextEdit;

inline constexpr const char* kRunLogTitle = QT_TRANSLATE_NOOP("KIRT", "実行ログ");

class RunLogWindow : public QWidget {
  Q_OBJECT

 public:
  explicit RunLogWindow(QWidget* parent = nullptr);

  /// Replace the log by the run `outcome`.
  void showOutcome(const RunOutcome& outcome);
  QString text() const;

 protected:
  /// A new interface language sets the title again; the log shown stays as it was written.
  void changeEvent(QEvent* event) override;

 private:
  QPlainTextEdit* edit_;
};

/// The log text of a run: the commands in order, then each program's output under a heading.
QString runLogText(const RunOutcome& outcome);
