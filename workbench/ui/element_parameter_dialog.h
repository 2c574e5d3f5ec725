// The element parameter dialog: parameters, characteristic equation, used and feedback variables
// of one element (kinds C to GY).
#pragma once

#include <QDialog>

#include "compiler_type.h"

class BondGraphModel;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class UserQuestions;

/// Controls carry their ids as object names ("2310", "2543", ...). The variable tables change at
/// once when "追加" or "削除" is pressed; the five texts only on OK, which refuses (with a message
/// naming the field and line) any text the model or the translators cannot hold.
class ElementParameterDialog : public QDialog {
  Q_OBJECT

 public:
  /// Names and values are checked for the translator of `compilerType`.
  ElementParameterDialog(BondGraphModel& model, int element, CompilerType compilerType,
                         UserQuestions& questions, QWidget* parent = nullptr);

  void accept() override;

 private:
  void addUseVar();
  void deleteUseVars();
  void addFbVar();
  void deleteFbVars();
  void fillLists();

  BondGraphModel& model_;
  int element_;
  CompilerType compilerType_;
  UserQuestions& questions_;
  QPlainTextEdit* equation_;
  QPlainTextEdit* parName_;
  QPlainTextEdit* parValue_;
  QPlainTextEdit* parUnit_;
  QPlainTextEdit* parComment_;
  QComboBox* useType_;
  QLineEdit* useName_;
  QLineEdit* useComment_;
  QTreeWidget* useList_;
  QLineEdit* fbName_;
  QComboBox* fbVar_;
  QComboBox* fbBond_;
  QTreeWidget* fbList_;
};
