// The initial value dialog: the initial value of the state variable on a bond at a C or an I.
#pragma once

#include <QDialog>

#include "compiler_type.h"

class BondGraphModel;
class QCheckBox;
class QLineEdit;
class UserQuestions;

/// Check box 2580 (a value is given), edit 2590 (the value), and the bond's `initName` beside
/// them. OK stores through the model, which refuses a value the translators cannot read.
class InitialValueDialog : public QDialog {
  Q_OBJECT

 public:
  /// `bond` must have been prepared by BondGraphModel::PrepareInitialValue.
  InitialValueDialog(BondGraphModel& model, int bond, CompilerType compilerType,
                     UserQuestions& questions, QWidget* parent = nullptr);

  void accept() override;

 private:
  BondGraphModel& model_;
  int bond_;
  CompilerType compilerType_;
  UserQuestions& questions_;
  QCheckBox* given_;
  QLineEdit* value_;
};
