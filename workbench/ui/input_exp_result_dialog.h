// The experimental data dialog: effort and flow sources driven by a measured data file.
#pragma once

#include <QDialog>

#include "compiler_type.h"

class BondGraphModel;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class UserQuestions;

/// Drop-down list 3030 (the SE and SF elements), edit 3010 (the data file), a "参照" button that
/// fills the edit from an open-file dialog, list 3020 (element, file), "追加" (2800), "削除"
/// (2700) and "閉じる" (1). "追加" generates the element's interpolation code for the compiler
/// type of that moment; "削除" takes the data of every selected row's element away.
class InputExpResultDialog : public QDialog {
  Q_OBJECT

 public:
  InputExpResultDialog(BondGraphModel& model, CompilerType compilerType, QString workFolder,
                       UserQuestions& questions, QWidget* parent = nullptr);

 private:
  void add();
  void remove();
  void browse();

  BondGraphModel& model_;
  CompilerType compilerType_;
  QString workFolder_;
  UserQuestions& questions_;
  QComboBox* element_;
  QLineEdit* file_;
  QTreeWidget* list_;
};
