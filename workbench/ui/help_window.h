// Help: "FarloVer1-4.chm" opened with xdg-open when it lies in the working folder, otherwise
// the workbench's own HTML help (a Qt resource) in a window of its own.
#pragma once

#include <QWidget>
#include <string>

#include "process_runner.h"

class QTextBrowser;

inline constexpr const char* kHelpFileName = "FarloVer1-4.chm";
inline constexpr const char* kHelpTitle = QT_TRANSLATE_NOOP("KIRT", "KIRN ヘルプ");

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  /// The help in `language` ("ja" or "en"); a language without pages shows the Japanese ones.
  explicit HelpWindow(const QString& language, QWidget* parent = nullptr);
  QTextBrowser* browser() const { return browser_; }
  /// Show the start page of `language`.
  void setLanguage(const QString& language);

 protected:
  /// A new interface language sets the title again and shows the pages in that language.
  void changeEvent(QEvent* event) override;

 private:
  QTextBrowser* browser_;
};

/// Open the help file of `workFolder` through `runner` (xdg-open, not waited for). Return
/// false when there is no such file, or it could not be opened: the caller shows HelpWindow.
bool openHelpFile(const std::string& workFolder, ProcessRunner& runner);
