// The initial value dialog.
#include "initial_value_dialog.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bond_graph_model.h"
#include "dialog_parts.h"
#include "model_text.h"

InitialValueDialog::InitialValueDialog(BondGraphModel& model, int bond, CompilerType compilerType,
                                       UserQuestions& questions, QWidget* parent)
    : QDialog(parent),
      model_(model),
      bond_(bond),
      compilerType_(compilerType),
      questions_(questions) {
  // The dialog is built at a fixed size of 235 by 96, and each control below gets a fixed
  // rectangle within it.
  setUpDialog(this, QStringLiteral("Initial value input"), 235, 96);
  const Bond& b = model.bonds[bond];
  given_ = addCheckBox(this, 2580, QString(), {16, 20, 18, 18});
  auto* name = addLabel(this, fromModelText(b.initName.view()), {36, 19, 56, 16});
  name->setObjectName(QStringLiteral("initName"));
  value_ = addLineEdit(this, 2590, {95, 16, 124, 24}, 19);
  // The check box and the edit start from the bond's stored `hasInit` and `initValue`, so
  // reopening the dialog shows what was last accepted.
  given_->setChecked(b.hasInit);
  value_->setText(fromModelText(b.initValue.view()));
  auto* ok = addButton(this, 1, QStringLiteral("OK"), {59, 58, 74, 28});
  auto* cancel = addButton(this, 2, QStringLiteral("CANCEL"), {145, 58, 74, 28});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &InitialValueDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void InitialValueDialog::accept() {
  std::string value;
  QString err;
  const bool given = given_->isChecked();
  // The text is read only when the box is checked; an unchecked box passes an empty `value` to the
  // model together with `given` false.
  if (given &&
      !typedText(value_->text(), QCoreApplication::translate("KIRT", "初期値"), &value, &err)) {
    refuseInput(questions_, this, err);
    return;
  }
  std::string message;
  // The model has the last word: its refusal message is shown and the dialog stays open for
  // another try.
  if (!model_.setInitialValue(bond_, given, value, compilerType_, &message)) {
    refuseInput(questions_, this, QString::fromStdString(message));
    return;
  }
  // Only input that both checks let through closes the dialog as Accepted, which is what
  // `KirtDialogs::editInitialValue` reports as true.
  QDialog::accept();
}
