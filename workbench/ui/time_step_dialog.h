// The numerical conditions dialog: start and end time, time step, number of output points, the
// automatic time step and, with it, the stiff integrator.
#pragma once

#include <QDialog>

#include "compiler_type.h"

class BondGraphModel;
class QCheckBox;
class QLineEdit;
class UserQuestions;

/// Edits 2520 to 2523, check box 2020 ("自動時間刻みを使用"), which sets `autoTimeStep` at once
/// (also when the dialog is then cancelled) and disables the time-step edit while it is on, and
/// under it check box 2021 ("スティッフ解法 (BDF) を使用"), enabled only while 2020 is on, which
/// sets `stiffSolver` at once: the three integrators fixed step, automatic step and stiff.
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
  void stiffToggled(bool on);

  BondGraphModel& model_;
  CompilerType compilerType_;
  UserQuestions& questions_;
  QLineEdit* start_;
  QLineEdit* end_;
  QLineEdit* step_;
  QLineEdit* points_;
  QCheckBox* autoStep_;
  QCheckBox* stiff_;
};
