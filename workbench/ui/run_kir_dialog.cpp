// The RUN_KIR dialog.
#include "run_kir_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "run_pipeline.h"

// state_ refers to the caller's KirRunState, so whatever is written back into it is there the next
// time the dialog opens.
RunKirDialog::RunKirDialog(KirRunState& state, UserQuestions& questions, const QString& startPath,
                           std::function<void(const KirRunState&)> run, QWidget* parent)
    : QDialog(parent),
      state_(state),
      questions_(questions),
      startPath_(startPath),
      run_(std::move(run)) {
  setWindowTitle(QCoreApplication::translate("KIRT", kRunKirTitle));
  auto* compiler = new QGroupBox(QCoreApplication::translate("KIRT", "コンパイラの選択"), this);
  c_ = new QRadioButton("C", compiler);
  fortran_ = new QRadioButton("Fortran", compiler);
  command_ = new QLineEdit(compiler);
  auto* compilerLayout = new QGridLayout(compiler);
  compilerLayout->addWidget(c_, 0, 0);
  compilerLayout->addWidget(fortran_, 0, 1);
  compilerLayout->addWidget(new QLabel(QCoreApplication::translate("KIRT", "コマンド"), compiler),
                            1, 0);
  compilerLayout->addWidget(command_, 1, 1, 1, 2);

  auto* kir = new QGroupBox(QCoreApplication::translate("KIRT", "KIRファイル"), this);
  file_ = new QLineEdit(kir);
  file_->setMinimumWidth(320);
  auto* browseButton = new QPushButton(QCoreApplication::translate("KIRT", "参照"), kir);
  auto* kirLayout = new QHBoxLayout(kir);
  kirLayout->addWidget(file_);
  kirLayout->addWidget(browseButton);

  auto* runButton = new QPushButton(QCoreApplication::translate("KIRT", "実行"), this);
  auto* closeButton = new QPushButton(QCoreApplication::translate("KIRT", "閉じる"), this);
  runButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(runButton);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(compiler);
  layout->addWidget(kir);
  layout->addLayout(buttons);

  (state_.compilerType == CompilerType::Fortran ? fortran_ : c_)->setChecked(true);
  command_->setText(QString::fromStdString(state_.kirCommand));
  file_->setText(QString::fromStdString(state_.kirFileName));
  connect(browseButton, &QPushButton::clicked, this, &RunKirDialog::browse);
  connect(runButton, &QPushButton::clicked, this, &RunKirDialog::execute);
  connect(closeButton, &QPushButton::clicked, this, &RunKirDialog::closeKeeping);
}

void RunKirDialog::browse() {
  // The kept file name is cleared before asking. The edit keeps its text if the browse is
  // cancelled, and store() writes the edit's text back on run or close.
  state_.kirFileName.clear();
  // Only *.KIR files are offered, with .KIR as the default suffix, starting in the working
  // folder's Advance/KIR.
  const FileRequest request{QCoreApplication::translate("KIRT", "KIRファイルを開く"),
                            "KIR File (*.KIR)", ".KIR", startPath_ + "/Advance/KIR"};
  QString path;
  if (questions_.openFileName(this, request, &path)) file_->setText(path);
}

void RunKirDialog::store() {
  state_.kirCommand = command_->text().toStdString();
  state_.kirFileName = file_->text().toStdString();
}

void RunKirDialog::execute() {
  // The entries are stored before the check, so refused input is still kept for the next opening.
  store();
  std::string message, caption;
  if (!checkKirInputs(state_.kirCommand, state_.kirFileName, &message, &caption)) {
    questions_.ask(this, QString::fromStdString(message), QString::fromStdString(caption),
                   QuestionIcon::Warning, QuestionButtons::Ok);
    return;
  }
  // The language is stored only once the check passes; a refused run leaves the kept language as
  // it was.
  state_.compilerType = c_->isChecked() ? CompilerType::C : CompilerType::Fortran;
  // run_ may be empty; the dialog still closes as accepted.
  if (run_) run_(state_);
  accept();
}

void RunKirDialog::closeKeeping() {
  state_.compilerType = c_->isChecked() ? CompilerType::C : CompilerType::Fortran;
  store();
  // This calls the base reject directly because this class's reject() calls closeKeeping, so
  // calling reject() here would recurse.
  QDialog::reject();
}

// Escape and the window's close button end here too, so they keep the entries just as "閉じる" does.
void RunKirDialog::reject() { closeKeeping(); }
