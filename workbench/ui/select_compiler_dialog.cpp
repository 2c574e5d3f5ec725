// The compiler selection dialog.
#include "select_compiler_dialog.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialog_parts.h"
#include "model_text.h"
#include "settings.h"

namespace {

const QString kDefaultCCommand = QStringLiteral("gcc -O2 -o temp");
const QString kDefaultFCommand = QStringLiteral("gfortran -O2 -o temp");

QString CommandOrDefault(const std::string& command, const QString& fallback) {
  return command.empty() ? fallback : FromModelText(command);
}

}  // namespace

SelectCompilerDialog::SelectCompilerDialog(FileAccess& files, std::string iniPath,
                                           int* compilerType, UserQuestions& questions,
                                           QWidget* parent)
    : QDialog(parent),
      files_(files),
      iniPath_(std::move(iniPath)),
      compilerType_(compilerType),
      questions_(questions) {
  SetUpDialog(this, QStringLiteral("コンパイラの選択"), 340, 150);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  cLanguage_ = AddRadioButton(this, 2600, QStringLiteral("C Langage"), {16, 36, 100, 22});
  fortran_ = AddRadioButton(this, 2610, QStringLiteral("Fortran"), {16, 72, 100, 22});
  AddLabel(this, QStringLiteral("コマンド"), {124, 12, 120, 18});
  const int maxLength = static_cast<int>(kMaxSettingLength);
  cCommand_ = AddLineEdit(this, 2650, {124, 34, 200, 24}, maxLength);
  fCommand_ = AddLineEdit(this, 2660, {124, 70, 200, 24}, maxLength);
  auto* ok = AddButton(this, 1, QStringLiteral("OK"), {250, 112, 74, 28});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &SelectCompilerDialog::accept);

  const CompilerSettings settings = ReadCompilerSettings(files_, iniPath_);
  *compilerType_ = settings.type;
  (settings.type == 0 ? cLanguage_ : fortran_)->setChecked(true);
  cCommand_->setText(CommandOrDefault(settings.cCommand, kDefaultCCommand));
  fCommand_->setText(CommandOrDefault(settings.fCommand, kDefaultFCommand));
}

void SelectCompilerDialog::accept() {
  CompilerSettings settings;
  settings.type = cLanguage_->isChecked() ? 0 : 1;
  QString err;
  if (!TypedText(cCommand_->text(), QStringLiteral("Cのコマンド"), &settings.cCommand, &err) ||
      !TypedText(fCommand_->text(), QStringLiteral("Fortranのコマンド"), &settings.fCommand,
               &err)) {
    Refuse(questions_, this, err);
    return;
  }
  *compilerType_ = settings.type;
  std::string message;
  if (!SaveCompilerSettings(files_, iniPath_, settings, &message)) {
    // The choice holds for this session even when the file cannot be written.
    Refuse(questions_, this, QString::fromStdString(message));
  }
  QDialog::accept();
}

void SelectCompilerDialog::reject() {}

void SelectCompilerDialog::closeEvent(QCloseEvent* event) { event->ignore(); }
