// Every question the workbench's windows ask the user: message boxes and file dialogs,
// behind one small interface so that tests answer them from a script.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class QPrinter;
class QWidget;

enum class QuestionIcon { None, Information, Warning, Critical, Question };
enum class QuestionButtons { Ok, OkCancel, YesNo, SaveDiscardCancel };
enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

/// A file dialog: its title, its filter ("KIE File (*.KIE)", or several joined by ";;"), the
/// extension added to a name typed without one (".KIE"; with several filters, the chosen
/// filter's), and the folder it starts in.
struct FileRequest {
  QString title;
  QString filter;
  QString defaultExtension;
  QString initialFolder;
};

class UserQuestions {
 public:
  virtual ~UserQuestions() = default;
  /// A modal message box. Return the button pressed; closing the box counts as Cancel (No
  /// for Yes/No, Ok for Ok alone).
  virtual Answer ask(QWidget* owner, const QString& text, const QString& caption, QuestionIcon icon,
                     QuestionButtons buttons) = 0;
  /// An open dialog for an existing file. Return false on Cancel.
  virtual bool openFileName(QWidget* owner, const FileRequest& request, QString* path) = 0;
  /// A save dialog; a name typed without extension gets the default one. Return false on
  /// Cancel.
  virtual bool saveFileName(QWidget* owner, const FileRequest& request, QString* path) = 0;
  /// The print dialog: printer, copies, or a PDF file. Return false on Cancel.
  virtual bool setUpPrinter(QWidget* owner, QPrinter* printer) = 0;
  /// A popup menu of `items` at the screen point `at`; an item whose `enabled` entry is false is
  /// shown greyed. Return the index of the item chosen, or -1 when the menu closed without one.
  virtual int chooseMenuItem(QWidget* owner, const QStringList& items,
                             const std::vector<bool>& enabled, QPoint at) = 0;
};

/// QMessageBox and QFileDialog.
class QtUserQuestions : public UserQuestions {
 public:
  Answer ask(QWidget* owner, const QString& text, const QString& caption, QuestionIcon icon,
             QuestionButtons buttons) override;
  bool openFileName(QWidget* owner, const FileRequest& request, QString* path) override;
  bool saveFileName(QWidget* owner, const FileRequest& request, QString* path) override;
  bool setUpPrinter(QWidget* owner, QPrinter* printer) override;
  int chooseMenuItem(QWidget* owner, const QStringList& items, const std::vector<bool>& enabled,
                     QPoint at) override;
};

/// Answers from a script and records every question, for tests. A question with no answer
/// left is recorded in `unexpected` and answered Cancel (or No, or Ok for an Ok box).
class ScriptedQuestions : public UserQuestions {
 public:
  struct Asked {
    QString text;
    QString caption;
    QuestionIcon icon;
    QuestionButtons buttons;
  };
  struct FileAsked {
    bool save;
    FileRequest request;
  };

  Answer ask(QWidget* owner, const QString& text, const QString& caption, QuestionIcon icon,
             QuestionButtons buttons) override;
  bool openFileName(QWidget* owner, const FileRequest& request, QString* path) override;
  bool saveFileName(QWidget* owner, const FileRequest& request, QString* path) override;
  /// Prints into the PDF file `printFile`; an empty name is a Cancel.
  bool setUpPrinter(QWidget* owner, QPrinter* printer) override;
  /// Chooses the next of `menuChoices`; a greyed item, or none left, closes the menu.
  int chooseMenuItem(QWidget* owner, const QStringList& items, const std::vector<bool>& enabled,
                     QPoint at) override;

  std::deque<Answer> answers;
  std::deque<int> menuChoices;
  /// Every popup menu shown: its items, a greyed one in parentheses.
  std::vector<QStringList> menus;
  /// Paths the file dialogs return in turn; an empty string is a Cancel.
  std::deque<QString> paths;
  std::vector<Asked> asked;
  std::vector<FileAsked> fileAsked;
  QString printFile;
  int printDialogs = 0;
  QStringList unexpected;

 private:
  bool nextPath(bool save, const FileRequest& request, QString* path);
};
