// Progress dialog and questions of a run in the window.
#include "run_progress.h"

#include <QCoreApplication>
#include <QApplication>
#include <QProgressDialog>
#include <QStringDecoder>
#include <cmath>

#include "model_text.h"

RunProgress::RunProgress(QWidget* owner, UserQuestions& questions, ProcessRunner& runner,
                         OutputNameQuestion askName)
    : owner_(owner), questions_(questions), runner_(runner), askName_(std::move(askName)) {}

// dialog_ is a QPointer: if owner_ has already destroyed the dialog as its child, this reads null
// and the delete does nothing.
RunProgress::~RunProgress() { delete dialog_; }

bool RunProgress::askOutputFileName(std::string* name) {
  // The progress dialog is hidden first so that it does not cover the question. An empty askName_
  // answers false.
  hide();
  return askName_ ? askName_(owner_, name) : false;
}

void RunProgress::showCompilationStatus(const std::string& message, const std::string& caption,
                                        const std::string& diagnostics) {
  hide();
  QString text = QString::fromStdString(message);
  // Long program output is cut to its last lines by messageDetails, and the icon turns to a
  // warning when there are diagnostics.
  if (!diagnostics.empty()) text += "\n\n" + messageDetails(diagnostics);
  questions_.ask(owner_, text, QString::fromStdString(caption),
                 diagnostics.empty() ? QuestionIcon::Information : QuestionIcon::Warning,
                 QuestionButtons::Ok);
}

void RunProgress::stepStarted(RunStep step) {
  // The dialog is created on the first step and reused for every later step of the run.
  if (!dialog_) {
    dialog_ = new QProgressDialog(owner_);
    dialog_->setWindowTitle(QCoreApplication::translate("KIRT", kRunProgressTitle));
    dialog_->setCancelButtonText(QCoreApplication::translate("KIRT", kRunCancelButton));
    dialog_->setRange(0, 0);  // no measure of how far a program is: a busy bar
    // Shown at once, not after the default delay.
    dialog_->setMinimumDuration(0);
    dialog_->setWindowModality(Qt::WindowModal);
    // Without these, reaching 100 % would reset or hide the dialog between steps.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    // Cancel is passed to the runner; the connection's context is dialog_, so it goes away with
    // the dialog.
    QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [this] { runner_.cancel(); });
  }
  stepText_ = QString::fromStdString(runStepText(step));
  dialog_->setRange(0, 0);  // a busy bar until the simulation says how far it is
  dialog_->setLabelText(stepText_);
  dialog_->show();
  // This lets the dialog paint before the step's work begins.
  QApplication::processEvents();
}

void RunProgress::simulationProgress(const ProgressEstimate& estimate) {
  // Progress that arrives before any step has a dialog is ignored.
  if (!dialog_) return;
  dialog_->setRange(0, 100);
  dialog_->setValue(estimate.percent());
  QString text =
      stepText_ + "  " + QCoreApplication::translate("KIRT", "%1 %").arg(estimate.percent());
  // A negative estimate means no time is known, so only the percentage is shown.
  if (estimate.secondsLeft() >= 0) {
    // The time is rounded to whole seconds. For example, 125 s reads "残り約 2 分 05 秒", and 3725 s
    // reads "残り約 1 時間 02 分" because 3725 / 60 = 62 and 62 % 60 = 2.
    const long s = std::lround(estimate.secondsLeft());
    const QString left = s < 60     ? QCoreApplication::translate("KIRT", "残り約 %1 秒").arg(s)
                         : s < 3600 ? QCoreApplication::translate("KIRT", "残り約 %1 分 %2 秒")
                                          .arg(s / 60)
                                          .arg(s % 60, 2, 10, QChar('0'))
                                    : QCoreApplication::translate("KIRT", "残り約 %1 時間 %2 分")
                                          .arg(s / 3600)
                                          .arg(s / 60 % 60, 2, 10, QChar('0'));
    text += "  " + left;
  }
  dialog_->setLabelText(text);
}

void RunProgress::hide() {
  if (dialog_) dialog_->hide();
}

QString messageDetails(const std::string& details) {
  constexpr int kMaxLines = 25;
  QStringList lines = programText(details).split('\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (lines.size() <= kMaxLines) return lines.join('\n');
  const qsizetype skipped = lines.size() - kMaxLines;
  return QCoreApplication::translate("KIRT", "(... %1 行省略: 全文は実行ログに)\n").arg(skipped) +
         lines.mid(skipped).join('\n');
}

QString programText(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // Any invalid UTF-8 sequence sends the whole text to fromModelText instead of returning it
  // partly decoded.
  return utf8.hasError() ? fromModelText(bytes) : text;
}
