// The element parameter dialog.
#include "element_parameter_dialog.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <string_view>
#include <vector>

#include "bond_graph_model.h"
#include "dialog_parts.h"
#include "element_template.h"
#include "model_text.h"
#include "translator_fields.h"
#include "variable_kind.h"

namespace {

/// The types of a used variable. The model keeps the Japanese word, whatever the language the
/// list shows: the model description writer tells int from double by it.
const char* const kUseTypes[] = {QT_TRANSLATE_NOOP("KIRT", "整数"),
                                 QT_TRANSLATE_NOOP("KIRT", "実数")};

/// The parameter columns without the line breaks after their last line (a Return typed at the
/// end would make an empty parameter).
QString withoutTrailingBreaks(QString text) {
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  // Only trailing breaks go. "a\nb\n\n" becomes "a\nb", while an empty line between two parameters
  // stays.
  return text;
}

/// Each parameter as the translator of `compilerType` will read it from the model description:
/// its name and its value (beside its unit) must come back as typed.
bool parameterLinesFit(std::string_view names, std::string_view values, std::string_view units,
                       CompilerType compilerType, ElementKind kind, QString* err) {
  const auto nameLines = splitLines(names);
  const auto valueLines = splitLines(values);
  const auto unitLines = splitLines(units);
  // A value or unit column shorter than the name column supplies empty text for the missing lines.
  // Lines past the last name are never checked.
  const auto line = [](const std::vector<std::string_view>& lines, std::size_t k) {
    return k < lines.size() ? lines[k] : std::string_view();
  };
  for (std::size_t k = 0; k < nameLines.size(); ++k) {
    std::string message;
    // Names and values are trimmed of blanks before the check; units are passed as typed. The
    // first failing line stops the check, and its 1-based number goes into the message: a bad
    // third name gives "変数名の3行目: " followed by the translator's message.
    if (!parameterNameFits(trimBlanks(nameLines[k]), compilerType, kind, &message)) {
      *err = QCoreApplication::translate("KIRT", "変数名の%1行目: ").arg(k + 1) +
             QString::fromStdString(message);
      return false;
    }
    // The value is checked together with the unit on the same line.
    if (!parameterValueFits(trimBlanks(line(valueLines, k)), line(unitLines, k), compilerType,
                            &message)) {
      *err = QCoreApplication::translate("KIRT", "値の%1行目: ").arg(k + 1) +
             QString::fromStdString(message);
      return false;
    }
  }
  return true;
}

}  // namespace

ElementParameterDialog::ElementParameterDialog(BondGraphModel& model, int element,
                                               CompilerType compilerType, UserQuestions& questions,
                                               QWidget* parent)
    : QDialog(parent),
      model_(model),
      element_(element),
      compilerType_(compilerType),
      questions_(questions) {
  // The title is the element's label from the model followed by a fixed English suffix.
  setUpDialog(this,
              QString::fromStdString(model.elementLabel(element)) +
                  QStringLiteral(" - Parameters and characteristic equations"),
              726, 463);

  // Each group is lowered by addGroup, so creating groups before their controls still leaves them
  // behind.
  addGroup(this, 2100, QCoreApplication::translate("KIRT", "パラメータ"), {8, 6, 432, 226});
  addLabel(this, QCoreApplication::translate("KIRT", "変数名"), {18, 26, 70, 16});
  addLabel(this, QCoreApplication::translate("KIRT", "値"), {98, 26, 100, 16});
  addLabel(this, QCoreApplication::translate("KIRT", "単位"), {208, 26, 86, 16});
  addLabel(this, QCoreApplication::translate("KIRT", "コメント"), {302, 26, 120, 16});
  // Line k of the name, value, unit and comment edits together describe parameter k;
  // parameterLinesFit pairs them by line index.
  parName_ = addTextEdit(this, 2310, {16, 44, 78, 180});
  parValue_ = addTextEdit(this, 2320, {96, 44, 108, 180});
  parUnit_ = addTextEdit(this, 2330, {206, 44, 92, 180});
  parComment_ = addTextEdit(this, 2340, {300, 44, 132, 180});
  // The four columns show their lines side by side; scroll bars of their own would shift them.
  for (QPlainTextEdit* edit : {parName_, parValue_, parUnit_, parComment_}) {
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }

  addGroup(this, 2130, QCoreApplication::translate("KIRT", "特性式 ↓"), {8, 240, 432, 178});
  equation_ = addTextEdit(this, 2300, {16, 260, 416, 150});
  // The equation edit alone keeps a vertical scroll bar; its lines need not match any other
  // column.
  equation_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  addGroup(this, 2110, QCoreApplication::translate("KIRT", "使用変数"), {446, 6, 272, 200});
  addLabel(this, QCoreApplication::translate("KIRT", "型"), {457, 30, 50, 16});
  addLabel(this, QCoreApplication::translate("KIRT", "変数名"), {517, 30, 60, 16});
  addLabel(this, QCoreApplication::translate("KIRT", "コメント"), {582, 30, 70, 16});
  // Drop-down indices 0 and 1 follow the order of kUseTypes; addUseVar maps the chosen index back
  // through that array.
  useType_ = addDropDown(this, 2540, {455, 50, 55, 24},
                         {QCoreApplication::translate("KIRT", kUseTypes[0]),
                          QCoreApplication::translate("KIRT", kUseTypes[1])});
  // The name and comment edits take at most 14 characters.
  useName_ = addLineEdit(this, 2541, {515, 50, 62, 24}, 14);
  useComment_ = addLineEdit(this, 2542, {582, 50, 126, 24}, 14);
  useList_ = addReportList(this, 2543, {455, 85, 185, 105},
                           {{QCoreApplication::translate("KIRT", "型"), 40},
                            {QCoreApplication::translate("KIRT", "変数名"), 60},
                            {QCoreApplication::translate("KIRT", "コメント"), 85}});
  auto* addUse =
      addButton(this, 2548, QCoreApplication::translate("KIRT", "追加"), {648, 85, 62, 26});
  auto* deleteUse =
      addButton(this, 2549, QCoreApplication::translate("KIRT", "削除"), {648, 117, 62, 26});

  addGroup(this, 2120, QCoreApplication::translate("KIRT", "フィードバック変数"),
           {446, 212, 272, 196});
  addLabel(this, QCoreApplication::translate("KIRT", "変数名"), {457, 234, 58, 16});
  addLabel(this, QCoreApplication::translate("KIRT", "FB変数"), {520, 234, 90, 16});
  addLabel(this, QCoreApplication::translate("KIRT", "ボンド"), {627, 234, 66, 16});
  fbName_ = addLineEdit(this, 2544, {455, 253, 58, 24}, 14);
  QStringList quantities;
  // The feedback choices are the first kFeedbackKindCount entries of kVariableKinds, read as
  // Latin-1. The chosen text itself is what gets stored.
  for (int k = 0; k < kFeedbackKindCount; ++k) {
    quantities << QString::fromLatin1(kVariableKinds[k].name.data(),
                                      static_cast<qsizetype>(kVariableKinds[k].name.size()));
  }
  fbVar_ = addDropDown(this, 2545, {518, 253, 95, 24}, quantities);
  // The bond choices come from the model's bond count at construction. Bonds added while the
  // dialog is open are not listed.
  fbBond_ = addDropDown(this, 2546, {625, 252, 70, 24}, bondNumbers(model.bondCount));
  fbList_ = addReportList(this, 2547, {455, 290, 185, 105},
                          {{QCoreApplication::translate("KIRT", "変数名"), 60},
                           {QCoreApplication::translate("KIRT", "FB変数"), 85},
                           {QCoreApplication::translate("KIRT", "ボンド"), 40}});
  auto* addFb =
      addButton(this, 2550, QCoreApplication::translate("KIRT", "追加"), {648, 290, 62, 26});
  auto* deleteFb =
      addButton(this, 2551, QCoreApplication::translate("KIRT", "削除"), {648, 322, 62, 26});

  // OK and CANCEL carry ids 1 and 2. Since every button has auto-default off, OK is the only
  // button that Return presses.
  auto* ok = addButton(this, 1, QStringLiteral("OK"), {562, 426, 74, 28});
  auto* cancel = addButton(this, 2, QStringLiteral("CANCEL"), {644, 426, 74, 28});
  ok->setDefault(true);

  // A new element starts with the template of its kind; OK stores it like typed text.
  const Element& e = model.elements[element];
  // An element with neither equation nor parameters gets the template for its kind, number and
  // compiler. Nothing is written to the model until OK, so cancelling leaves the element empty.
  const ElementTexts texts = hasNoEquationOrParameters(e)
                                 ? elementTemplate(e.kind, e.number, compilerType)
                                 : ElementTexts{e.equation.str(), e.parName.str(), e.parValue.str(),
                                                e.parUnit.str(), e.parComment.str()};
  equation_->setPlainText(fromModelText(texts.equation));
  parName_->setPlainText(fromModelText(texts.parName));
  parValue_->setPlainText(fromModelText(texts.parValue));
  parUnit_->setPlainText(fromModelText(texts.parUnit));
  parComment_->setPlainText(fromModelText(texts.parComment));
  // The variable tables are read from the model, not from `texts`, because they change in the
  // model as soon as a button is pressed.
  fillLists();

  connect(addUse, &QPushButton::clicked, this, &ElementParameterDialog::addUseVar);
  connect(deleteUse, &QPushButton::clicked, this, &ElementParameterDialog::deleteUseVars);
  connect(addFb, &QPushButton::clicked, this, &ElementParameterDialog::addFbVar);
  connect(deleteFb, &QPushButton::clicked, this, &ElementParameterDialog::deleteFbVars);
  connect(ok, &QPushButton::clicked, this, &ElementParameterDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &ElementParameterDialog::reject);
}

void ElementParameterDialog::fillLists() {
  const Element& e = model_.elements[element_];
  useList_->clear();
  // Row k shows model index k. The delete handlers pass row numbers straight to the model, so the
  // two must stay in the same order.
  for (int k = 0; k < e.useVarCount; ++k) {
    addRow(useList_,
           {fromModelText(e.useVars[k].type.view()), fromModelText(e.useVars[k].name.view()),
            fromModelText(e.useVars[k].comment.view())});
  }
  fbList_->clear();
  for (int k = 0; k < e.fbVarCount; ++k) {
    addRow(fbList_, {fromModelText(e.fbVars[k].name.view()), fromModelText(e.fbVars[k].var.view()),
                     fromModelText(e.fbVars[k].bond.view())});
  }
}

void ElementParameterDialog::addUseVar() {
  // With no type chosen, an index outside the two types, or an empty name, the click does nothing
  // and shows no message.
  if (useType_->currentIndex() < 0 || useType_->currentIndex() > 1 || useName_->text().isEmpty())
    return;
  // The untranslated source word is stored, whatever language the drop-down shows.
  const QString typeText = QString::fromUtf8(kUseTypes[useType_->currentIndex()]);
  std::string type, name, comment;
  QString err;
  // Type, name and comment are converted in that order. The first failure is reported, and the
  // later fields are not checked.
  if (!typedText(typeText, QCoreApplication::translate("KIRT", "型"), &type, &err) ||
      !typedText(useName_->text(), QCoreApplication::translate("KIRT", "変数名"), &name, &err) ||
      !typedText(useComment_->text(), QCoreApplication::translate("KIRT", "コメント"), &comment,
                 &err)) {
    refuseInput(questions_, this, err);
    return;
  }
  std::string message;
  // A row is added only after the model accepts the variable, so the list and the model keep the
  // same rows in the same order.
  if (!model_.addUseVar(element_, type, name, comment, &message)) {
    refuseInput(questions_, this, QString::fromStdString(message));
    return;
  }
  // The row shows the stored Japanese type word, as fillLists would show it on reopening, rather
  // than the drop-down's translated text.
  addRow(useList_, {typeText, useName_->text(), useComment_->text()});
}

void ElementParameterDialog::deleteUseVars() {
  const std::vector<int> rows = selectedRows(useList_);
  // Rows are removed from the highest index down, so each removal leaves the lower indices valid.
  // With rows 1 and 3 selected, row 3 goes first, then row 1. The model and the list lose each row
  // together.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    model_.deleteUseVar(element_, *row);
    delete useList_->takeTopLevelItem(*row);
  }
}

void ElementParameterDialog::addFbVar() {
  // An empty name, or no quantity or bond chosen, makes the click do nothing.
  if (fbName_->text().isEmpty() || fbVar_->currentIndex() < 0 || fbBond_->currentIndex() < 0) {
    return;
  }
  std::string name, var, bond;
  QString err;
  if (!typedText(fbName_->text(), QCoreApplication::translate("KIRT", "変数名"), &name, &err) ||
      !typedText(fbVar_->currentText(), QCoreApplication::translate("KIRT", "FB変数"), &var,
                 &err) ||
      !typedText(fbBond_->currentText(), QCoreApplication::translate("KIRT", "ボンド"), &bond,
                 &err)) {
    refuseInput(questions_, this, err);
    return;
  }
  std::string message;
  // The trimmed name is first checked against the translator for this element's kind. The model
  // then stores the name untrimmed, as typed.
  if (!feedbackNameFits(trimBlanks(name), compilerType_, model_.elements[element_].kind,
                        &message) ||
      !model_.addFbVar(element_, name, var, bond, &message)) {
    refuseInput(questions_, this, QString::fromStdString(message));
    return;
  }
  // The new row is appended, matching addFbVar's place in the model's order.
  addRow(fbList_, {fbName_->text(), fbVar_->currentText(), fbBond_->currentText()});
}

void ElementParameterDialog::deleteFbVars() {
  const std::vector<int> rows = selectedRows(fbList_);
  // As in deleteUseVars, deleting from the highest row down keeps the remaining indices valid.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    model_.deleteFbVar(element_, *row);
    delete fbList_->takeTopLevelItem(*row);
  }
}

void ElementParameterDialog::accept() {
  std::string equation, names, values, units, comments;
  QString err;
  // The five texts are converted in order, and then the parameter lines are checked. The first
  // failure stops the chain and leaves the dialog open with everything still typed.
  if (!typedText(equation_->toPlainText(), QCoreApplication::translate("KIRT", "特性式"), &equation,
                 &err) ||
      !typedText(withoutTrailingBreaks(parName_->toPlainText()),
                 QCoreApplication::translate("KIRT", "変数名"), &names, &err) ||
      !typedText(withoutTrailingBreaks(parValue_->toPlainText()),
                 QCoreApplication::translate("KIRT", "値"), &values, &err) ||
      !typedText(withoutTrailingBreaks(parUnit_->toPlainText()),
                 QCoreApplication::translate("KIRT", "単位"), &units, &err) ||
      !typedText(withoutTrailingBreaks(parComment_->toPlainText()),
                 QCoreApplication::translate("KIRT", "コメント"), &comments, &err) ||
      !parameterLinesFit(names, values, units, compilerType_, model_.elements[element_].kind,
                         &err)) {
    refuseInput(questions_, this, err);
    return;
  }
  std::string message;
  // The equation is checked against the translator only after all conversions pass. The model gets
  // the texts only if that check succeeds.
  if (!equationLinesFit(equation, compilerType_, &message) ||
      !model_.setElementTexts(element_, equation, names, values, units, comments, &message)) {
    refuseInput(questions_, this, QString::fromStdString(message));
    return;
  }
  // The dialog closes only when every check passed and the model accepted the texts. Any refusal
  // returns before this line.
  QDialog::accept();
}
