// Controls of the workbench's dialogs, placed at fixed positions and named by their ids.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;
class UserQuestions;

/// Give the dialog its title, the dialog font and a fixed size in pixels.
void setUpDialog(QDialog* dialog, const QString& title, int width, int height);

QLabel* addLabel(QWidget* parent, const QString& text, QRect r);
QGroupBox* addGroup(QWidget* parent, int id, const QString& title, QRect r);
QPushButton* addButton(QWidget* parent, int id, const QString& text, QRect r);
/// `maxLength` counts characters as the edit does.
QLineEdit* addLineEdit(QWidget* parent, int id, QRect r, int maxLength);
/// A multi-line edit; Return starts a new line.
QPlainTextEdit* addTextEdit(QWidget* parent, int id, QRect r);
QCheckBox* addCheckBox(QWidget* parent, int id, const QString& text, QRect r);
QRadioButton* addRadioButton(QWidget* parent, int id, const QString& text, QRect r);
/// A drop-down list with nothing chosen.
QComboBox* addDropDown(QWidget* parent, int id, QRect r, const QStringList& items);
/// The bond numbers "1" to `bondCount`.
QStringList bondNumbers(int bondCount);

struct ListColumn {
  QString title;
  int width;
  bool centred = false;
};
/// A report list with a border, whole rows selected, several at a time.
QTreeWidget* addReportList(QWidget* parent, int id, QRect r,
                           std::initializer_list<ListColumn> columns);
/// Append (or, with `atTop`, insert first) a row of texts, aligned as the columns are.
void addRow(QTreeWidget* list, const QStringList& texts, bool atTop = false);
/// Indices of the selected rows, lowest first.
std::vector<int> selectedRows(const QTreeWidget* list);

/// `text` as the model holds it (CP932, CR LF between lines). Return false with a message naming
/// `what` and the first character CP932 cannot hold; nothing is ever dropped.
bool typedText(const QString& text, const QString& what, std::string* cp932, QString* err);

/// Refuse what the user typed: a message box captioned "入力エラー".
void refuseInput(UserQuestions& questions, QWidget* parent, const QString& text);
/// A message box with its caption.
void inform(UserQuestions& questions, QWidget* parent, const QString& text, const QString& caption);
/// Let the user choose a data file; inside `workFolder` it is named relative to it (the
/// simulation program runs there). Return false when cancelled.
bool chooseDataFile(UserQuestions& questions, QWidget* parent, const QString& workFolder,
                    QString* path);
