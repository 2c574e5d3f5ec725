// The names of the editing steps.
#include "edit_step_names.h"

#include <QCoreApplication>

namespace {

struct StepName {
  EditStep step;
  const char* name;
};

// QT_TRANSLATE_NOOP only marks each Japanese text for extraction under the "MainWindow" context
// and keeps it as the source string. Translation happens at lookup, so a new interface language
// shows on the next call.
constexpr StepName kStepNames[] = {
    {EditStep::Place, QT_TRANSLATE_NOOP("MainWindow", "素子の配置")},
    {EditStep::Move, QT_TRANSLATE_NOOP("MainWindow", "素子の移動")},
    {EditStep::Delete, QT_TRANSLATE_NOOP("MainWindow", "削除")},
    {EditStep::Bond, QT_TRANSLATE_NOOP("MainWindow", "ボンドの作成")},
    {EditStep::Stroke, QT_TRANSLATE_NOOP("MainWindow", "因果ストロークの変更")},
    {EditStep::InitialValue, QT_TRANSLATE_NOOP("MainWindow", "初期値の入力")},
    {EditStep::ElementTexts, QT_TRANSLATE_NOOP("MainWindow", "素子の特性式とパラメータ")},
    {EditStep::NumericalConditions, QT_TRANSLATE_NOOP("MainWindow", "数値条件の変更")},
    {EditStep::ExperimentalData, QT_TRANSLATE_NOOP("MainWindow", "実験値の入力")},
    {EditStep::Outputs, QT_TRANSLATE_NOOP("MainWindow", "出力変数の変更")},
    {EditStep::AutoCausality, QT_TRANSLATE_NOOP("MainWindow", "因果律の自動設定")},
    {EditStep::NewModel, QT_TRANSLATE_NOOP("MainWindow", "新規作成")},
    {EditStep::ParameterValue, QT_TRANSLATE_NOOP("MainWindow", "パラメータ値の変更")},
    {EditStep::MoveSelection, QT_TRANSLATE_NOOP("MainWindow", "選択した素子の移動")},
    {EditStep::DeleteSelection, QT_TRANSLATE_NOOP("MainWindow", "選択した素子の削除")},
    {EditStep::Cut, QT_TRANSLATE_NOOP("MainWindow", "切り取り")},
    {EditStep::Paste, QT_TRANSLATE_NOOP("MainWindow", "貼り付け")},
};

// `verb` is an untranslated source text; it is translated here under the same context as the step
// names.
QString itemText(const char* verb, const EditStep* step) {
  const QString text = QCoreApplication::translate("MainWindow", verb);
  // For example, a null step gives just "元に戻す", and EditStep::Move gives "元に戻す: 素子の移動".
  return step ? text + ": " + editStepName(*step) : text;
}

}  // namespace

QString editStepName(EditStep step) {
  // The table is searched linearly, and the first entry for the step wins.
  for (const StepName& s : kStepNames) {
    if (s.step == step) return QCoreApplication::translate("MainWindow", s.name);
  }
  // A step missing from the table gets an empty name.
  return QString();
}

QString undoItemText(const EditStep* step) {
  return itemText(QT_TRANSLATE_NOOP("MainWindow", "元に戻す"), step);
}

QString redoItemText(const EditStep* step) {
  return itemText(QT_TRANSLATE_NOOP("MainWindow", "やり直し"), step);
}
