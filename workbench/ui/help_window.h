// Help: "FarloVer1-4.chm" opened with xdg-open when it lies in the working folder, otherwise
// the workbench's own HTML help (Qt resources under ":/help/ja/" and ":/help/en/", the same
// pages in each language) in a window of its own.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "process_runner.h"

class QTextBrowser;

inline constexpr const char* kHelpFileName = "FarloVer1-4.chm";
inline constexpr const char* kHelpTitle = QT_TRANSLATE_NOOP("KIRT", "KIRN ヘルプ");

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  /// Opens the contents page in the interface language (languages/language_choice).
  explicit HelpWindow(QWidget* parent = nullptr);
  /// Opens the contents page of `language` ("ja" or "en"; any other code gives "ja").
  HelpWindow(QWidget* parent, const QString& language);
  HelpWindow(const QString& language, QWidget* parent) : HelpWindow(parent, language) {}
  QTextBrowser* browser() const { return browser_; }
  /// The language whose pages are shown.
  const QString& language() const { return language_; }
  /// Show the contents page of `language`.
  void setLanguage(const QString& language);

 protected:
  /// A new interface language sets the title again and shows the pages in that language.
  void changeEvent(QEvent* event) override;

 private:
  QTextBrowser* browser_;
  QString language_;
};

/// The help languages; the first is the default.
inline constexpr const char* kHelpLanguages[] = {"ja", "en"};
/// The resource of a help page ("index.html", "r.html", ...) in `language`.
QString helpPageUrl(const QString& language, const QString& page);

/// Open the help file of `workFolder` through `runner` (xdg-open, not waited for). Return
/// false when there is no such file, or it could not be opened: the caller shows HelpWindow.
bool openHelpFile(const std::string& workFolder, ProcessRunner& runner);
