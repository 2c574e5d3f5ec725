// The output file name dialog.
#include "out_variable_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "bond_graph_model.h"
#include "dialog_parts.h"
#include "user_questions.h"

// The title and the control layout are set once here; the name is kept in `fileName_` only when
// `accept` lets it through, so a dialog closed any other way keeps an empty name.
OutVariableDialog::OutVariableDialog(UserQuestions& questions, QWidget* parent,
                                     std::string resultsFolder)
    : QDialog(parent), questions_(questions), resultsFolder_(std::move(resultsFolder)) {
  setUpDialog(this, QCoreApplication::translate("KIRT", "出力ファイル名の入力"), 260, 96);
  edit_ = addLineEdit(this, 2570, {16, 16, 228, 24}, 19);
  auto* ok = addButton(this, 1, QStringLiteral("OK"), {170, 56, 74, 28});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &OutVariableDialog::accept);
}

// The checks run in order: "/", then length, then overwrite. Each refusal returns without closing,
// so the user can correct the text and press OK again.
void OutVariableDialog::accept() {
  // The name becomes part of file names, so it is kept in the file system's own bytes (UTF-8).
  const QString text = edit_->text();
  const QByteArray name = text.toUtf8();
  const std::size_t maxLength = decltype(BondGraphModel::outFileName)::kMaxLength;
  if (text.contains(QLatin1Char('/'))) {
    refuseInput(questions_, this,
                QCoreApplication::translate("KIRT", "出力ファイル名に / は使えません."));
    return;
  }
  // The limit counts UTF-8 bytes, not characters: with a limit of 19, six three-byte characters
  // (18 bytes) pass but seven (21 bytes) are refused.
  if (static_cast<std::size_t>(name.size()) > maxLength) {
    refuseInput(questions_, this,
                QCoreApplication::translate("KIRT", "出力ファイル名が長すぎます(%1バイトまで).")
                    .arg(maxLength));
    return;
  }
  if (!resultsFolder_.empty()) {
    // The folder is joined to the name as it stands, so it must already end in a separator.
    const std::string results = resultsFolder_ + name.toStdString() + ".csv";
    // Any answer other than Yes, including closing the question, leaves the dialog open with the
    // text unchanged.
    if (QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(results))) &&
        questions_.ask(this, tr("%1.csv はすでにあります.\n上書きしますか？").arg(text),
                       tr("出力ファイル名の入力"), QuestionIcon::Question,
                       QuestionButtons::YesNo) != Answer::Yes)
      return;
  }
  // An empty edit passes every check above and gives an empty name.
  fileName_ = name.toStdString();
  QDialog::accept();
}

bool askForOutputFileName(UserQuestions& questions, QWidget* parent, std::string* name,
                          const std::string& resultsFolder) {
  OutVariableDialog dialog(questions, parent, resultsFolder);
  // On any close but OK, `*name` is left untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  *name = dialog.fileName();
  return true;
}
