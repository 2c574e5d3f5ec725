// The output variables dialog: which bond quantities the simulation writes, and the button that
// starts the run of the drawn model.
#pragma once

#include <QDialog>
#include <functional>

class BondGraphModel;
class QComboBox;
class QTreeWidget;
class UserQuestions;

/// Drop-down lists 2530 (the quantity) and 2531 (the bond, shown with its two ends: "3: SE1-1J1";
/// the entry's data is the number), list 2534, "追加" (2533), "削除"
/// (2535), "計算開始" (1) and "キャンセル" (2). The output list of the model changes at once.
/// "計算開始" runs the characteristic-equation check and the connection check; when one fails
/// its message is shown and the dialog stays open, otherwise the run starts and the dialog
/// closes when it ends (it stays open when the run refuses to start).
class OutputSettingDialog : public QDialog {
  Q_OBJECT

 public:
  /// `startRun` translates, compiles, simulates and files, showing its own messages with this
  /// dialog as their owner; it returns false when the run refused to start.
  OutputSettingDialog(BondGraphModel& model, std::function<bool(QWidget*)> startRun,
                      UserQuestions& questions, QWidget* parent = nullptr);

 private:
  void addOutput();
  void deleteOutputs();
  void startRun();

  BondGraphModel& model_;
  std::function<bool(QWidget*)> startRun_;
  UserQuestions& questions_;
  QComboBox* kind_;
  QComboBox* bond_;
  QTreeWidget* list_;
};
