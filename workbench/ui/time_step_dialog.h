// The numerical conditions dialog: start and end time, time step, number of output points and
// the automatic time step.
#pragma once

#include <QDialog>

#include "compiler_type.h"

class BondGraphModel;
class QCheckBox;
class QLineEdit;
class UserQuestions;

/// Edits 2520 to 2523, check box 2020 ("自動時間刻みを使用"), which sets `autoTimeStep` at once
/// (also when the dialog is then cancelled) and disables the time-step edit while it is on.
/// OK stores the four texts through the model, which refuses texts the translator would misread.
class TimeStepDialog : public QDialog {
  Q_OBJECT

 public:
  /// The texts are checked for the translator of `compilerType`.
  TimeStepDialog(BondGraphModel& model, CompilerType compilerType, UserQuestions& questions,
                 QWidget* parent = nullptr);

  void accept() override;

 private:
  void autoStepToggled(bool on);

  BondGraphModel& model_;
  CompilerType compilerType_;
  UserQuestions& questions_;
  QLineEdit* start_;
  QLineEdit* end_;
  QLineEdit* step_;
  QLineEdit* points_;
  QCheckBox* autoStep_;
};
