// The numerical conditions dialog.
#include "time_step_dialog.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "bond_graph_model.h"
#include "dialog_parts.h"
#include "model_text.h"

TimeStepDialog::TimeStepDialog(BondGraphModel& model, CompilerType compilerType,
                               UserQuestions& questions, QWidget* parent)
    : QDialog(parent), model_(model), compilerType_(compilerType), questions_(questions) {
  setUpDialog(this, QStringLiteral("Numerical conditions"), 300, 252);
  // Each row gives a label, the control id and a unit. Row r sits at y = 14 + 34r, so the rows are
  // at 14, 48, 82 and 116.
  const struct {
    const char* label;
    int id;
    const char* unit;
  } rows[] = {{QT_TRANSLATE_NOOP("KIRT", "開始時間"), 2520, "sec"},
              {QT_TRANSLATE_NOOP("KIRT", "終了時間"), 2521, "sec"},
              {QT_TRANSLATE_NOOP("KIRT", "時間刻み"), 2522, ""},
              {QT_TRANSLATE_NOOP("KIRT", "出力点数"), 2523, ""}};
  QLineEdit* edits[4];
  for (int r = 0; r < 4; ++r) {
    const int y = 14 + 34 * r;
    addLabel(this, QCoreApplication::translate("KIRT", rows[r].label), {16, y + 3, 80, 18});
    edits[r] = addLineEdit(this, rows[r].id, {100, y, 140, 24}, 19);
    addLabel(this, QString::fromUtf8(rows[r].unit), {248, y + 3, 40, 18});
  }
  start_ = edits[0];
  end_ = edits[1];
  step_ = edits[2];
  points_ = edits[3];
  autoStep_ = addCheckBox(this, 2020, QCoreApplication::translate("KIRT", "自動時間刻みを使用"),
                          {16, 150, 260, 22});
  // Indented to x 36 under the automatic step box, which it depends on.
  stiff_ =
      addCheckBox(this, 2021, QCoreApplication::translate("KIRT", "スティッフ解法 (BDF) を使用"),
                  {36, 176, 240, 22});
  stiff_->setToolTip(QCoreApplication::translate(
      "KIRT", "時定数が大きく離れたモデル向け (SUNDIALS CVODE，C 言語のみ)"));
  auto* ok = addButton(this, 1, QStringLiteral("OK"), {124, 214, 74, 28});
  auto* cancel = addButton(this, 2, QStringLiteral("CANCEL"), {210, 214, 74, 28});
  ok->setDefault(true);

  start_->setText(fromModelText(model.startTime.view()));
  end_->setText(fromModelText(model.endTime.view()));
  step_->setText(fromModelText(model.timeStep.view()));
  points_->setText(fromModelText(model.outputPoints.view()));
  // The box is shown checked only when the automatic step is on too, matching what
  // `autoStepToggled` enforces.
  autoStep_->setChecked(model.autoTimeStep);
  step_->setEnabled(!model.autoTimeStep);
  stiff_->setChecked(model.autoTimeStep && model.stiffSolver);
  stiff_->setEnabled(model.autoTimeStep);

  // The connections are made after the boxes are set from the model. The `setChecked` calls above
  // therefore write nothing back to the model.
  connect(autoStep_, &QCheckBox::toggled, this, &TimeStepDialog::autoStepToggled);
  connect(stiff_, &QCheckBox::toggled, this, &TimeStepDialog::stiffToggled);
  connect(ok, &QPushButton::clicked, this, &TimeStepDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The model changes here, not on OK, so Cancel keeps it. Turning the box off unchecks the stiff
// box, which itself emits `stiffToggled(false)`. The last line syncs the model to the box either
// way.
void TimeStepDialog::autoStepToggled(bool on) {
  model_.autoTimeStep = on;
  step_->setEnabled(!on);
  if (!on) stiff_->setChecked(false);
  stiff_->setEnabled(on);
  model_.stiffSolver = stiff_->isChecked();  // what the box shows, also after a reset elsewhere
}

void TimeStepDialog::stiffToggled(bool on) { model_.stiffSolver = on; }

// The `||` chain stops at the first bad field, so `err` names that field only. Any refusal leaves
// the dialog open, and the model is not changed by the times.
void TimeStepDialog::accept() {
  std::string start, end, step, points;
  QString err;
  if (!typedText(start_->text(), QCoreApplication::translate("KIRT", "開始時間"), &start, &err) ||
      !typedText(end_->text(), QCoreApplication::translate("KIRT", "終了時間"), &end, &err) ||
      !typedText(step_->text(), QCoreApplication::translate("KIRT", "時間刻み"), &step, &err) ||
      !typedText(points_->text(), QCoreApplication::translate("KIRT", "出力点数"), &points, &err)) {
    refuseInput(questions_, this, err);
    return;
  }
  std::string message;
  if (!model_.setNumericalConditions(start, end, step, points, compilerType_, &message)) {
    refuseInput(questions_, this, QString::fromStdString(message));
    return;
  }
  QDialog::accept();
}
