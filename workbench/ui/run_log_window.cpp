// The run log window.
#include "run_log_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "run_progress.h"

// Qt::Window makes this a separate top-level window even though it has a parent. The text is
// fixed-width and not wrapped, so program listings keep their columns.
RunLogWindow::RunLogWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QCoreApplication::translate("KIRT", kRunLogTitle));
  edit_ = new QPlainTextEdit(this);
  edit_->setReadOnly(true);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  resize(720, 480);
}

void RunLogWindow::showOutcome(const RunOutcome& outcome) {
  // The whole text is replaced, not appended: the log shows one run only.
  edit_->setPlainText(runLogText(outcome));
}

void RunLogWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange)
    setWindowTitle(QCoreApplication::translate("KIRT", kRunLogTitle));
  QWidget::changeEvent(event);
}

QString RunLogWindow::text() const { return edit_->toPlainText(); }

QString runLogText(const RunOutcome& outcome) {
  QString log = QCoreApplication::translate("KIRT", "[実行したコマンド]\n");
  for (const ProcessCommand& c : outcome.commands) {
    // Each command is shown as "folder$ command", in the order it was run.
    log += QString::fromStdString(c.folder) + "$ " + QString::fromStdString(c.text()) + "\n";
  }
  // The notes heading is written only when there are notes.
  if (!outcome.notes.empty()) log += QCoreApplication::translate("KIRT", "\n[実行前の確認]\n");
  for (const std::string& note : outcome.notes) log += QString::fromStdString(note) + "\n";
  // The headings are only marked for translation here; they are translated when the log is built,
  // so a log keeps the language it was made in.
  const struct {
    const char* heading;
    const std::string* text;
  } sections[] = {
      {QT_TRANSLATE_NOOP("KIRT", "[翻訳プログラムの出力]"), &outcome.translatorOutput},
      {QT_TRANSLATE_NOOP("KIRT", "[コンパイラの出力 (R_Process.txt)]"), &outcome.compilerOutput},
      {QT_TRANSLATE_NOOP("KIRT", "[計算プログラムの出力]"), &outcome.simulationOutput}};
  for (const auto& s : sections) {
    // A program with no output gets no heading.
    if (s.text->empty()) continue;
    log += "\n" + QCoreApplication::translate("KIRT", s.heading) + "\n" + programText(*s.text);
    // This ensures a final newline so the next heading starts on a line of its own.
    if (!log.endsWith('\n')) log += '\n';
  }
  if (!outcome.message.empty()) {
    log += QCoreApplication::translate("KIRT", "\n[結果]\n") +
           QString::fromStdString(outcome.message) + "\n";
  }
  // The filed lines follow the result without a heading of their own.
  for (const std::string& f : outcome.filed) log += QString::fromStdString(f) + "\n";
  return log;
}
