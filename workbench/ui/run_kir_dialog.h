// "RUN_KIR" (KIRファイルからの実行): run an existing model description file with a language
// and compile command of its own. The entries are kept for the next opening.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "compiler_type.h"
#include "user_questions.h"

class QLineEdit;
class QRadioButton;

/// The dialog's entries, kept for as long as the workbench runs.
struct KirRunState {
  CompilerType compilerType = CompilerType::C;
  std::string kirCommand;
  std::string kirFileName;
};

inline constexpr const char* kRunKirTitle = QT_TRANSLATE_NOOP("KIRT", "KIRファイルからの実行");

class RunKirDialog : public QDialog {
  Q_OBJECT

 public:
  /// `run` is called by "実行" once both entries are there; the dialog then closes.
  /// `startPath` is the working folder (the browse dialog starts in its Advance/KIR).
  RunKirDialog(KirRunState& state, UserQuestions& questions, const QString& startPath,
               std::function<void(const KirRunState&)> run, QWidget* parent = nullptr);

  QRadioButton* cButton() const { return c_; }
  QRadioButton* fortranButton() const { return fortran_; }
  QLineEdit* commandEdit() const { return command_; }
  QLineEdit* fileEdit() const { return file_; }
  void browse();
  void execute();
  /// "閉じる": keep the entries and the language, close.
  void closeKeeping();

 protected:
  void reject() override;

 private:
  void store();

  KirRunState& state_;
  UserQuestions& questions_;
  QString startPath_;
  std::function<void(const KirRunState&)> run_;
  QRadioButton* c_;
  QRadioButton* fortran_;
  QLineEdit* command_;
  QLineEdit* file_;
};
