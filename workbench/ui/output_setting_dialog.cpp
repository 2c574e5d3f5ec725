// The output variables dialog.
#include "output_setting_dialog.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "bond_graph_model.h"
#include "dialog_parts.h"
#include "model_text.h"
#include "variable_kind.h"

namespace {

/// A bond as the lists show it: its number and its two ends ("3: SE1-1J1"); a number that names
/// no bond of the drawing (an output read from a file) stands alone.
QString bondWithEnds(const BondGraphModel& model, std::string_view number) {
  // The text is read as a decimal bond number. Anything that is not a number, or lies outside
  // 1..bondCount, comes back as it is: with 5 bonds, "7" shows as "7" alone.
  const QString text = fromModelText(number);
  bool ok = false;
  const int b = text.toInt(&ok);
  if (!ok || b < 1 || b > model.bondCount) return text;
  // `bondEnds` takes a 0-based index, hence `b - 1`: bond 3 is index 2.
  return text + QStringLiteral(": ") + QString::fromStdString(model.bondEnds(b - 1));
}

}  // namespace

OutputSettingDialog::OutputSettingDialog(BondGraphModel& model,
                                         std::function<bool(QWidget*)> startRun,
                                         UserQuestions& questions, QWidget* parent)
    : QDialog(parent), model_(model), startRun_(std::move(startRun)), questions_(questions) {
  setUpDialog(this, QCoreApplication::translate("KIRT", "出力変数の決定"), 430, 290);
  addGroup(this, 0, QCoreApplication::translate("KIRT", "出力変数の設定"), {10, 6, 320, 240});
  addLabel(this, QCoreApplication::translate("KIRT", "出力変数"), {29, 28, 100, 18});
  addLabel(this, QCoreApplication::translate("KIRT", "ボンド"), {149, 28, 60, 18});
  // The quantity names come from `kVariableKinds` in table order and are read as Latin-1.
  // `addOutput` converts them back the same way.
  QStringList kinds;
  for (const VariableKindInfo& k : kVariableKinds) {
    kinds << QString::fromLatin1(k.name.data(), static_cast<qsizetype>(k.name.size()));
  }
  kind_ = addDropDown(this, 2530, {27, 50, 110, 24}, kinds);
  // Each entry names the bond's ends; its data is the bond number the model stores.
  bond_ = addDropDown(this, 2531, {147, 50, 170, 24}, {});
  for (int b = 1; b <= model.bondCount; ++b) {
    // The shown text carries the bond's ends, but the item data holds only the number. `addOutput`
    // sends that number to the model.
    bond_->addItem(bondWithEnds(model, std::to_string(b)), QString::number(b));
  }
  // No bond starts selected, so "追加" does nothing until the user picks one.
  bond_->setCurrentIndex(-1);
  list_ = addReportList(this, 2534, {20, 100, 300, 135},
                        {{QCoreApplication::translate("KIRT", "出力変数"), 100},
                         {QCoreApplication::translate("KIRT", "ボンド"), 170}});
  auto* add = addButton(this, 2533, QCoreApplication::translate("KIRT", "追加"), {340, 50, 80, 28});
  auto* remove =
      addButton(this, 2535, QCoreApplication::translate("KIRT", "削除"), {340, 100, 80, 28});
  auto* start =
      addButton(this, 1, QCoreApplication::translate("KIRT", "計算開始"), {250, 254, 80, 28});
  auto* cancel =
      addButton(this, 2, QCoreApplication::translate("KIRT", "キャンセル"), {340, 254, 80, 28});

  // The rows follow the model's outputs in order, so list row k is model output k. `deleteOutputs`
  // depends on this pairing.
  for (int k = 0; k < model.outCount; ++k) {
    addRow(list_,
           {fromModelText(model.outName[k].view()), bondWithEnds(model, model.outBond[k].view())});
  }
  connect(add, &QPushButton::clicked, this, &OutputSettingDialog::addOutput);
  connect(remove, &QPushButton::clicked, this, &OutputSettingDialog::deleteOutputs);
  connect(start, &QPushButton::clicked, this, &OutputSettingDialog::startRun);
  // Cancelling undoes nothing: additions and deletions already reached the model when they were
  // made.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OutputSettingDialog::addOutput() {
  // With no quantity or no bond chosen, the click is ignored without a message.
  if (kind_->currentIndex() < 0 || bond_->currentIndex() < 0) return;
  const QByteArray name = kind_->currentText().toLatin1();
  const QByteArray bond = bond_->currentData().toString().toLatin1();
  std::string message;
  // The model decides whether to take the output. On refusal its message is shown and the list
  // stays as it was.
  if (!model_.addOutput(name.toStdString(), bond.toStdString(), &message)) {
    refuseInput(questions_, this, QString::fromStdString(message));
    return;
  }
  // The row is appended only after the model accepted, which keeps row indices aligned with the
  // model's outputs.
  addRow(list_, {kind_->currentText(), bond_->currentText()});
}

void OutputSettingDialog::deleteOutputs() {
  const std::vector<int> rows = selectedRows(list_);
  // The selected rows are walked backwards. With rows in ascending order, higher rows go first, so
  // each lower index still names the same entry in both the model and the list. For rows 1 and 3,
  // removing 1 first would shift 3 to 2.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    model_.deleteOutput(*row);
    // `takeTopLevelItem` only detaches the item from the tree; the `delete` frees it.
    delete list_->takeTopLevelItem(*row);
  }
}

// The run makes the characteristic-equation and connection checks itself and reports them.
void OutputSettingDialog::startRun() {
  // When `startRun_` returns false the dialog stays open for another try.
  if (startRun_(this)) accept();
}
