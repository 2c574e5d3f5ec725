// Controls of the workbench's dialogs.
#include "dialog_parts.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

#include "dialog_font.h"
#include "model_text.h"
#include "user_questions.h"

namespace {

// For a nonzero id, the object name is set to the id in decimal, so a control can be found by its
// id. Id 0, which labels use, leaves the name empty. The rectangle is in the parent's coordinates.
template <typename W>
W* placedControl(W* widget, int id, QRect r) {
  if (id != 0) widget->setObjectName(QString::number(id));
  widget->setGeometry(r);
  return widget;
}

}  // namespace

void setUpDialog(QDialog* dialog, const QString& title, int width, int height) {
  dialog->setWindowTitle(title);
  // The font goes on the dialog, so controls added to it later inherit it too.
  applyDialogFont(dialog);
  dialog->setFixedSize(width, height);
}

QLabel* addLabel(QWidget* parent, const QString& text, QRect r) {
  return placedControl(new QLabel(text, parent), 0, r);
}

QGroupBox* addGroup(QWidget* parent, int id, const QString& title, QRect r) {
  auto* group = placedControl(new QGroupBox(title, parent), id, r);
  group->lower();  // behind the controls drawn over it
  return group;
}

QPushButton* addButton(QWidget* parent, int id, const QString& text, QRect r) {
  auto* button = placedControl(new QPushButton(text, parent), id, r);
  // With auto-default off, a button does not become the default for Return when it takes focus.
  // Return then reaches only a button made default on purpose.
  button->setAutoDefault(false);
  return button;
}

QLineEdit* addLineEdit(QWidget* parent, int id, QRect r, int maxLength) {
  auto* edit = placedControl(new QLineEdit(parent), id, r);
  edit->setMaxLength(maxLength);
  return edit;
}

QPlainTextEdit* addTextEdit(QWidget* parent, int id, QRect r) {
  auto* edit = placedControl(new QPlainTextEdit(parent), id, r);
  // Without wrapping, line k of each multi-line edit stays a single visual row, so edits shown
  // side by side stay in step.
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves to the next control instead of typing a tab character into the text.
  edit->setTabChangesFocus(true);
  return edit;
}

QCheckBox* addCheckBox(QWidget* parent, int id, const QString& text, QRect r) {
  return placedControl(new QCheckBox(text, parent), id, r);
}

QRadioButton* addRadioButton(QWidget* parent, int id, const QString& text, QRect r) {
  return placedControl(new QRadioButton(text, parent), id, r);
}

QComboBox* addDropDown(QWidget* parent, int id, QRect r, const QStringList& items) {
  auto* box = placedControl(new QComboBox(parent), id, r);
  box->addItems(items);
  // With index -1 the box starts empty. Callers treat currentIndex() < 0 as nothing chosen.
  box->setCurrentIndex(-1);
  box->setMaxVisibleItems(12);
  return box;
}

QStringList bondNumbers(int bondCount) {
  QStringList numbers;
  // For example, bondCount 3 gives "1", "2", "3". A count of zero or less gives an empty list.
  for (int b = 1; b <= bondCount; ++b) numbers << QString::number(b);
  return numbers;
}

QTreeWidget* addReportList(QWidget* parent, int id, QRect r,
                           std::initializer_list<ListColumn> columns) {
  auto* list = placedControl(new QTreeWidget(parent), id, r);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setFrameShape(QFrame::Box);
  list->setColumnCount(static_cast<int>(columns.size()));
  QStringList titles;
  for (const ListColumn& c : columns) titles << c.title;
  list->setHeaderLabels(titles);
  list->header()->setStretchLastSection(false);
  int column = 0;
  for (const ListColumn& c : columns) {
    list->setColumnWidth(column, c.width);
    // The header item's alignment is the only record of a centred column; addRow reads it back for
    // each new row.
    if (c.centred) list->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    ++column;
  }
  return list;
}

void addRow(QTreeWidget* list, const QStringList& texts, bool atTop) {
  auto* item = new QTreeWidgetItem(texts);
  const QTreeWidgetItem* header = list->headerItem();
  for (int c = 0; c < texts.size(); ++c) {
    // Only columns that have a text are aligned. A row shorter than the header leaves its later
    // columns empty and unaligned.
    if (header->textAlignment(c) & Qt::AlignHCenter) item->setTextAlignment(c, Qt::AlignCenter);
  }
  if (atTop) {
    list->insertTopLevelItem(0, item);
  } else {
    list->addTopLevelItem(item);
  }
}

std::vector<int> selectedRows(const QTreeWidget* list) {
  std::vector<int> rows;
  for (QTreeWidgetItem* item : list->selectedItems()) {
    // Rows are top-level indices and the list is sorted ascending. Callers can then walk it
    // backwards and delete without shifting the rows still to delete.
    rows.push_back(list->indexOfTopLevelItem(item));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool typedText(const QString& text, const QString& what, std::string* cp932, QString* err) {
  // Fast path: the whole text converts. Otherwise each character is tried on its own, with a
  // surrogate pair taken as one character, to name the first one that fails.
  if (toModelText(text, cp932, nullptr)) return true;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString ch = text.mid(i, n);
    std::string ignored;
    if (!toModelText(ch, &ignored, nullptr)) {
      *err = what + QCoreApplication::translate("KIRT", "に使えない文字があります: 「") + ch +
             QCoreApplication::translate("KIRT", "」");
      return false;
    }
    i += n;
  }
  *err = what + QCoreApplication::translate("KIRT", "に使えない文字があります.");
  return false;
}

void refuseInput(UserQuestions& questions, QWidget* parent, const QString& text) {
  questions.ask(parent, text, QCoreApplication::translate("KIRT", "入力エラー"),
                QuestionIcon::Warning, QuestionButtons::Ok);
}

void inform(UserQuestions& questions, QWidget* parent, const QString& text,
            const QString& caption) {
  questions.ask(parent, text, caption, QuestionIcon::None, QuestionButtons::Ok);
}

bool chooseDataFile(UserQuestions& questions, QWidget* parent, const QString& workFolder,
                    QString* path) {
  const FileRequest request{QCoreApplication::translate("KIRT", "実験値ファイル"),
                            QStringLiteral("Data File (*.dat)"), QStringLiteral(".dat"),
                            workFolder};
  QString chosen;
  // On cancel, *path is left untouched.
  if (!questions.openFileName(parent, request, &chosen)) return false;
  const QString relative = QDir(workFolder).relativeFilePath(chosen);
  *path = relative.startsWith(QStringLiteral("..")) ? chosen : relative;
  return true;
}
