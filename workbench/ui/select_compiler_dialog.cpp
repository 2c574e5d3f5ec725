// The compiler selection dialog.
#include "select_compiler_dialog.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "dialog_parts.h"
#include "model_text.h"
#include "settings.h"

namespace {

const QString kDefaultCCommand = QStringLiteral("gcc -O2 -o temp");
const QString kDefaultFCommand = QStringLiteral("gfortran -O2 -o temp");

QString commandOrDefault(const std::string& command, const QString& fallback) {
  return command.empty() ? fallback : fromModelText(command);
}

}  // namespace

SelectCompilerDialog::SelectCompilerDialog(FileAccess& files, std::string iniPath,
                                           CompilerType* compilerType, UserQuestions& questions,
                                           QWidget* parent)
    : QDialog(parent),
      files_(files),
      iniPath_(std::move(iniPath)),
      compilerType_(compilerType),
      questions_(questions) {
  setUpDialog(this, QCoreApplication::translate("KIRT", "コンパイラの選択"), 340, 186);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  cLanguage_ = addRadioButton(this, 2600, QStringLiteral("C Langage"), {16, 36, 100, 22});
  fortran_ = addRadioButton(this, 2610, QStringLiteral("Fortran"), {16, 72, 100, 22});
  addLabel(this, QCoreApplication::translate("KIRT", "コマンド"), {124, 12, 120, 18});
  // No length limit in the edits: a longer command from a hand-edited file is shown whole and
  // refused on OK, never cut without a word.
  cCommand_ = addLineEdit(this, 2650, {124, 34, 200, 24}, 32767);
  fCommand_ = addLineEdit(this, 2660, {124, 70, 200, 24}, 32767);
  addLabel(this, QCoreApplication::translate("KIRT", "クイック実行 (C)"), {16, 112, 104, 18});
  quickCommand_ = addLineEdit(this, 2670, {124, 108, 200, 24}, 32767);
  quickCommand_->setToolTip(QCoreApplication::translate(
      "KIRT",
      "F5 のクイック実行が C のモデルをコンパイルするコマンド．空欄なら tcc があれば "
      "tcc，なければ上の C のコマンド．"));
  auto* ok = addButton(this, 1, QStringLiteral("OK"), {250, 148, 74, 28});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &SelectCompilerDialog::accept);

  const CompilerSettings settings = readCompilerSettings(files_, iniPath_);
  *compilerType_ = settings.compilerType;
  (settings.compilerType == CompilerType::C ? cLanguage_ : fortran_)->setChecked(true);
  cCommand_->setText(commandOrDefault(settings.cCommand, kDefaultCCommand));
  fCommand_->setText(commandOrDefault(settings.fCommand, kDefaultFCommand));
  const std::optional<std::string> quick = readQuickRunCommand(files_, iniPath_);
  // A key left empty by hand means "the C command", which an empty field does not: it shows as
  // that command, and stays empty when OK finds the field as it was shown.
  if (quick) quickCommand_->setText(fromModelText(quick->empty() ? settings.cCommand : *quick));
  if (quick && quick->empty()) cCommandShownForEmptyKey_ = quickCommand_->text();
  quickCommand_->setPlaceholderText(
      programOnPath("tcc").empty()
          ? QCoreApplication::translate("KIRT", "自動 (C のコマンド)")
          : QCoreApplication::translate("KIRT", "自動 (%1)").arg(QStringLiteral("tcc -o temp")));
}

void SelectCompilerDialog::accept() {
  CompilerSettings settings;
  settings.compilerType = cLanguage_->isChecked() ? CompilerType::C : CompilerType::Fortran;
  QString err;
  if (!typedText(cCommand_->text(), QCoreApplication::translate("KIRT", "Cのコマンド"),
                 &settings.cCommand, &err) ||
      !typedText(fCommand_->text(), QCoreApplication::translate("KIRT", "Fortranのコマンド"),
                 &settings.fCommand, &err)) {
    refuseInput(questions_, this, err);
    return;
  }
  std::optional<std::string> quick;
  if (!quickCommand_->text().trimmed().isEmpty()) {
    std::string typed;
    if (!typedText(quickCommand_->text(),
                   QCoreApplication::translate("KIRT", "クイック実行のコマンド"), &typed, &err)) {
      refuseInput(questions_, this, err);
      return;
    }
    quick = typed;
    if (!cCommandShownForEmptyKey_.isEmpty() && quickCommand_->text() == cCommandShownForEmptyKey_)
      quick = "";
  }
  std::string message;
  bool saved = saveCompilerSettings(files_, iniPath_, settings, &message) &&
               saveQuickRunCommand(files_, iniPath_, quick, &message);
  if (!saved) {
    refuseInput(questions_, this, QString::fromStdString(message));
    // A command too long is refused here; a file that cannot be written must not keep the
    // user in a dialog without Cancel, so the choice then holds for this session only.
    if (settings.cCommand.size() > kMaxSettingLength ||
        settings.fCommand.size() > kMaxSettingLength ||
        (quick && quick->size() > kMaxSettingLength)) {
      return;
    }
  }
  *compilerType_ = settings.compilerType;
  QDialog::accept();
}

void SelectCompilerDialog::reject() {}

void SelectCompilerDialog::closeEvent(QCloseEvent* event) { event->ignore(); }
