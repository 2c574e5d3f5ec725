// What the window shows while a run's programs work: a progress dialog naming the step, with
// a button that ends the running program. Also the run's questions, asked through the
// window's dialogs and message boxes.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "process_runner.h"
#include "run_pipeline.h"
#include "user_questions.h"

#include <QProgressDialog>
class QWidget;

inline constexpr const char* kRunProgressTitle = QT_TRANSLATE_NOOP("KIRT", "実行中");
inline constexpr const char* kRunCancelButton = QT_TRANSLATE_NOOP("KIRT", "中止");

/// The output file name dialog: return true with the name on OK, false when it was closed
/// otherwise.
using OutputNameQuestion = std::function<bool(QWidget* owner, std::string* name)>;

class RunProgress : public RunPrompts {
 public:
  /// `askName` may be empty: the previous name is kept then.
  RunProgress(QWidget* owner, UserQuestions& questions, ProcessRunner& runner,
              OutputNameQuestion askName);
  ~RunProgress() override;

  bool askOutputFileName(std::string* name) override;
  void showCompilationStatus(const std::string& message, const std::string& caption,
                             const std::string& diagnostics) override;
  void stepStarted(RunStep step) override;
  /// The simulation's percentage in the bar and the time left beside the step's text.
  void simulationProgress(const ProgressEstimate& estimate) override;

  /// The progress dialog while a step runs (nullptr before the first step).
  QProgressDialog* dialog() const { return dialog_; }

 private:
  void hide();

  QWidget* owner_;
  UserQuestions& questions_;
  ProcessRunner& runner_;
  OutputNameQuestion askName_;
  QPointer<QProgressDialog> dialog_;
  QString stepText_;
};

/// What a program printed, for the window: UTF-8 (the compilers, in a UTF-8 locale) or else
/// the system's CP932 (the translators' Japanese messages).
QString programText(const std::string& bytes);

/// A program's messages as a message box shows them: the last lines when there are many
/// (the whole text stays in the run log).
QString messageDetails(const std::string& details);
