// The compiler selection dialog: the target language and the C and Fortran compile commands,
// kept in the Compiler section of "kirn.ini". Shown at every start and from the menu.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "compiler_type.h"
#include "file_access.h"

class QLineEdit;
class QRadioButton;
class UserQuestions;

/// Radio buttons 2600 ("C Langage") and 2610 ("Fortran"), edits 2650 (C command) and 2660
/// (Fortran command), OK (1). There is no Cancel: Escape and the close box leave the dialog open,
/// and OK always writes the section. An empty command is offered as "gcc -O2 -o temp" or
/// "gfortran -O2 -o temp". Below them the edit 2670 holds the quick run's C command
/// ("[QuickRun] C_Command"); left empty, the quick run chooses (tcc when installed, else the C
/// command) and the key is removed.
class SelectCompilerDialog : public QDialog {
  Q_OBJECT

 public:
  SelectCompilerDialog(FileAccess& files, std::string iniPath, CompilerType* compilerType,
                       UserQuestions& questions, QWidget* parent = nullptr);

  void accept() override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  FileAccess& files_;
  std::string iniPath_;
  CompilerType* compilerType_;
  UserQuestions& questions_;
  QRadioButton* cLanguage_;
  QRadioButton* fortran_;
  QLineEdit* cCommand_;
  QLineEdit* fCommand_;
  QLineEdit* quickCommand_;
  QString cCommandShownForEmptyKey_;  ///< the field's text when the key was there but empty
};
