// Message boxes and file dialogs: the Qt ones and the scripted ones of the tests.
#include "user_questions.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace {

/// Items past the end of `enabled` are enabled.
bool itemEnabled(const std::vector<bool>& enabled, int k) {
  // An entry missing from `enabled` counts as enabled, so an empty vector enables every item; with
  // `enabled` {true, false} and four items, only item 1 is greyed and items 2 and 3 stay enabled.
  return k >= static_cast<int>(enabled.size()) || enabled[k];
}

QMessageBox::Icon toQt(QuestionIcon icon) {
  switch (icon) {
    case QuestionIcon::None:
      return QMessageBox::NoIcon;
    case QuestionIcon::Information:
      return QMessageBox::Information;
    case QuestionIcon::Warning:
      return QMessageBox::Warning;
    case QuestionIcon::Critical:
      return QMessageBox::Critical;
    case QuestionIcon::Question:
      return QMessageBox::Question;
  }
  // Reached only for a value outside the enum's five named icons.
  return QMessageBox::NoIcon;
}

// The answer a box closed without a button gives: Cancel where one is offered, No for Yes/No, Ok
// for Ok alone. Both the Qt box and the scripted one use it, so tests see the same answer a user
// closing the box would give.
Answer dismissed(QuestionButtons buttons) {
  switch (buttons) {
    case QuestionButtons::Ok:
      return Answer::Ok;
    case QuestionButtons::OkCancel:
      return Answer::Cancel;
    case QuestionButtons::YesNo:
      return Answer::No;
    case QuestionButtons::SaveDiscardCancel:
      return Answer::Cancel;
  }
  return Answer::Cancel;
}

// Shared by the open and the save dialog: open accepts only an existing file, save any name. On
// Cancel or an empty selection it returns false and leaves `*path` as it was.
bool runFileDialog(QWidget* owner, const FileRequest& request, bool save, QString* path) {
  QFileDialog dialog(owner, request.title, request.initialFolder, request.filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QString suffix = request.defaultExtension;
  // QFileDialog wants the suffix without its dot, so ".KIE" becomes "KIE".
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // With several filters, a name typed without extension gets the chosen filter's.
  QObject::connect(
      &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // Takes the first "*.ext" in the chosen filter: "KIE File (*.KIE)" gives "KIE". A filter
        // such as "All (*)" does not match, and the suffix set before stays.
        const QRegularExpressionMatch pattern = QRegularExpression(R"(\*\.(\w+))").match(filter);
        if (pattern.hasMatch()) dialog.setDefaultSuffix(pattern.captured(1));
      });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  *path = dialog.selectedFiles().first();
  return true;
}

}  // namespace

Answer QtUserQuestions::ask(QWidget* owner, const QString& text, const QString& caption,
                            QuestionIcon icon, QuestionButtons buttons) {
  // The box starts without buttons; the switch below adds those of `buttons`.
  QMessageBox box(toQt(icon), caption, text, QMessageBox::NoButton, owner);
  switch (buttons) {
    case QuestionButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case QuestionButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case QuestionButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case QuestionButtons::SaveDiscardCancel:
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      break;
  }
  // Any result that is not one of the six buttons, such as closing the box, falls back to
  // dismissed(buttons).
  switch (box.exec()) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Save:
      return Answer::Save;
    case QMessageBox::Discard:
      return Answer::Discard;
    default:
      return dismissed(buttons);
  }
}

bool QtUserQuestions::openFileName(QWidget* owner, const FileRequest& request, QString* path) {
  return runFileDialog(owner, request, false, path);
}

bool QtUserQuestions::saveFileName(QWidget* owner, const FileRequest& request, QString* path) {
  return runFileDialog(owner, request, true, path);
}

// No page range or selection choice; printing to a file stays offered, since that is how a
// machine without a printer prints (a PDF file).
bool QtUserQuestions::setUpPrinter(QWidget* owner, QPrinter* printer) {
  QPrintDialog dialog(printer, owner);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dialog.exec() == QDialog::Accepted;
}

Answer ScriptedQuestions::ask(QWidget*, const QString& text, const QString& caption,
                              QuestionIcon icon, QuestionButtons buttons) {
  // Every question is recorded before it is answered, unexpected ones included, so a test can
  // check the text and the caption.
  asked.push_back({text, caption, icon, buttons});
  if (answers.empty()) {
    unexpected.push_back(caption + ": " + text);
    // With an empty script the answer is what closing the box would give, so the code under test
    // goes on as if the user cancelled.
    return dismissed(buttons);
  }
  // Answers are taken in order without a check against the buttons offered, so a script can
  // return, for example, Save to an Ok box.
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

bool ScriptedQuestions::openFileName(QWidget*, const FileRequest& request, QString* path) {
  return nextPath(false, request, path);
}

bool ScriptedQuestions::saveFileName(QWidget*, const FileRequest& request, QString* path) {
  return nextPath(true, request, path);
}

bool ScriptedQuestions::nextPath(bool save, const FileRequest& request, QString* path) {
  // Each file dialog is recorded, with whether it was a save, before its path is taken.
  fileAsked.push_back({save, request});
  if (paths.empty()) {
    unexpected.push_back((save ? "save dialog: " : "open dialog: ") + request.title);
    return false;
  }
  const QString next = paths.front();
  paths.pop_front();
  // An empty entry is used up as a Cancel, and `*path` stays unchanged.
  if (next.isEmpty()) return false;
  *path = next;
  return true;
}

bool ScriptedQuestions::setUpPrinter(QWidget*, QPrinter* printer) {
  // Counts every print dialog, cancelled ones too.
  ++printDialogs;
  if (printFile.isEmpty()) return false;
  // A scripted print goes into the PDF file, so a test can read what was printed.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(printFile);
  return true;
}

int QtUserQuestions::chooseMenuItem(QWidget* owner, const QStringList& items,
                                    const std::vector<bool>& enabled, QPoint at) {
  QMenu menu(owner);
  for (int k = 0; k < items.size(); ++k) {
    QAction* action = menu.addAction(items[k]);
    // The action carries its index, so the chosen action maps back to a position in `items`.
    action->setData(k);
    action->setEnabled(itemEnabled(enabled, k));
  }
  const QAction* chosen = menu.exec(at);
  // A menu closed without a choice returns a null action, which gives -1.
  return chosen ? chosen->data().toInt() : -1;
}

int ScriptedQuestions::chooseMenuItem(QWidget*, const QStringList& items,
                                      const std::vector<bool>& enabled, QPoint) {
  QStringList shown;
  for (int k = 0; k < items.size(); ++k) {
    // A greyed item is recorded in parentheses: items {"Cut", "Paste"} with `enabled` {false} give
    // "(Cut)", "Paste".
    shown << (itemEnabled(enabled, k) ? items[k] : "(" + items[k] + ")");
  }
  menus.push_back(shown);
  if (menuChoices.empty()) {
    unexpected.push_back("menu: " + shown.join(", "));
    return -1;
  }
  const int choice = menuChoices.front();
  menuChoices.pop_front();
  // A choice that is out of range or greyed is still used up, and it returns -1, as closing the
  // menu would.
  if (choice < 0 || choice >= items.size() || !itemEnabled(enabled, choice)) return -1;
  return choice;
}
