// The experimental data dialog.
#include "input_exp_result_dialog.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "bond_graph_model.h"
#include "dialog_parts.h"
#include "experiment_code.h"
#include "model_text.h"

namespace {

// Only effort and flow sources are offered in the drop-down list.
bool isSource(ElementKind kind) { return kind == ElementKind::SE || kind == ElementKind::SF; }

/// The data file name as the generated code opens it: the file system's own bytes.
QString fileNameText(std::string_view bytes) {
  // The explicit size means the view need not end with a NUL, and an empty view gives an empty
  // string.
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

InputExpResultDialog::InputExpResultDialog(BondGraphModel& model, CompilerType compilerType,
                                           QString workFolder, UserQuestions& questions,
                                           QWidget* parent)
    : QDialog(parent),
      model_(model),
      compilerType_(compilerType),
      workFolder_(std::move(workFolder)),
      questions_(questions) {
  setUpDialog(this, QCoreApplication::translate("KIRT", "実験値入力"), 420, 226);
  addLabel(this, QCoreApplication::translate("KIRT", "素子名"), {20, 18, 100, 18});
  addLabel(this, QCoreApplication::translate("KIRT", "入力ファイル名"), {150, 18, 160, 18});
  QStringList names;
  // The drop-down holds the labels of the source elements in element order; add() finds the
  // element again by its label.
  for (int i = 0; i < model.elementCount; ++i) {
    if (isSource(model.elements[i].kind)) names << fromModelText(model.elementLabel(i));
  }
  element_ = addDropDown(this, 3030, {20, 40, 120, 24}, names);
  file_ = addLineEdit(this, 3010, {150, 40, 196, 24}, 199);
  auto* browse = addButton(this, 0, QCoreApplication::translate("KIRT", "参照"), {352, 39, 56, 26});
  browse->setObjectName(QStringLiteral("browse"));
  list_ = addReportList(this, 3020, {20, 70, 260, 140},
                        {{QCoreApplication::translate("KIRT", "素子名"), 60},
                         {QCoreApplication::translate("KIRT", "ファイル名"), 200}});
  auto* add = addButton(this, 2800, QCoreApplication::translate("KIRT", "追加"), {300, 70, 80, 28});
  auto* remove =
      addButton(this, 2700, QCoreApplication::translate("KIRT", "削除"), {300, 106, 80, 28});
  auto* close =
      addButton(this, 1, QCoreApplication::translate("KIRT", "閉じる"), {300, 182, 80, 28});

  // The list starts with every element already marked `expUsed`, whatever its kind, each shown
  // with the file name it stores.
  for (int i = 0; i < model.elementCount; ++i) {
    const Element& e = model.elements[i];
    if (e.expUsed) {
      addRow(list_, {fromModelText(model.elementLabel(i)), fileNameText(e.expFile.view())});
    }
  }
  connect(add, &QPushButton::clicked, this, &InputExpResultDialog::add);
  connect(remove, &QPushButton::clicked, this, &InputExpResultDialog::remove);
  connect(browse, &QPushButton::clicked, this, &InputExpResultDialog::browse);
  // The close button accepts the dialog, so the caller records an edit step. Escape or the title
  // bar rejects it and no step is recorded, though add() and remove() have already changed the
  // model.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void InputExpResultDialog::add() {
  // An empty drop-down list (a model with no SE or SF) has index -1, so nothing is added.
  if (element_->currentIndex() < 0) return;
  const int i = model_.findElementByLabel(element_->currentText().toStdString());
  // A label that no longer names an element adds nothing and shows no message.
  if (i < 0) return;
  // The file name goes to the model as UTF-8 bytes, the same encoding that fileNameText reads back
  // when the dialog opens.
  const QByteArray name = file_->text().toUtf8();
  std::string message;
  // A refused file leaves the list as it was, and the message comes from the code generation for
  // the current compiler type.
  if (!attachExperimentData(model_, i, name.toStdString(), compilerType_, &message)) {
    refuseInput(questions_, this, QString::fromStdString(message));
    return;
  }
  addRow(list_, {element_->currentText(), file_->text()}, true);
}

void InputExpResultDialog::remove() {
  const std::vector<int> rows = selectedRows(list_);
  // Rows are taken out from the back of `rows`. With the rows in ascending order, each removal
  // then leaves the indexes still to be taken unchanged.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    QTreeWidgetItem* item = list_->takeTopLevelItem(*row);
    const int i = model_.findElementByLabel(item->text(0).toStdString());
    // The element is found by the label in the row's first column; a label that matches nothing
    // only removes the row.
    if (i >= 0) detachExperimentData(model_, i);
    // takeTopLevelItem hands the item to the caller, so it is deleted here, after its text has
    // been read.
    delete item;
  }
}

void InputExpResultDialog::browse() {
  QString path;
  // A cancelled choice leaves the edit as it was.
  if (chooseDataFile(questions_, this, workFolder_, &path)) file_->setText(path);
}
