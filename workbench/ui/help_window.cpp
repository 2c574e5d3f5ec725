// The help window and the help file.
#include "help_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "language_choice.h"

namespace {

// A language not listed in kHelpLanguages falls back to the first listed language. For example,
// "ja/index.html" is used only when "ja" is in the list.
QString knownLanguage(const QString& language) {
  for (const char* known : kHelpLanguages) {
    if (language == QLatin1String(known)) return language;
  }
  return QString::fromLatin1(kHelpLanguages[0]);
}

}  // namespace

QString helpPageUrl(const QString& language, const QString& page) {
  // The result has the form "qrc:/help/<language>/<page>", with the language already narrowed to a
  // listed one.
  return QStringLiteral("qrc:/help/") + knownLanguage(language) + '/' + page;
}

// This constructor delegates with the code of the current interface language.
HelpWindow::HelpWindow(QWidget* parent) : HelpWindow(parent, languageCode(currentLanguage())) {}

HelpWindow::HelpWindow(QWidget* parent, const QString& language)
    : QWidget(parent, Qt::Window), language_(knownLanguage(language)) {
  Q_INIT_RESOURCE(help);  // the pages live in this static library
  setWindowTitle(QCoreApplication::translate("KIRT", kHelpTitle));
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  // The resource is initialised above, before this first page load.
  setLanguage(language_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(760, 600);
}

void HelpWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setWindowTitle(QCoreApplication::translate("KIRT", kHelpTitle));
    // After a language change, the window title and the page follow the new interface language.
    setLanguage(languageCode(currentLanguage()));
  }
  QWidget::changeEvent(event);
}

void HelpWindow::setLanguage(const QString& language) {
  language_ = knownLanguage(language);
  const QUrl url(helpPageUrl(language_, QStringLiteral("index.html")));
  // The source is set only when the URL differs. A language that maps to the same page leaves the
  // browser as it is.
  if (browser_->source() != url) browser_->setSource(url);
}

bool openHelpFile(const std::string& workFolder, ProcessRunner& runner) {
  const std::filesystem::path file = std::filesystem::path(workFolder) / kHelpFileName;
  std::error_code ec;
  // A missing path, a non-regular file or a filesystem error returns false without starting
  // anything.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  // xdg-open is started detached, with the work folder as its working directory. The result tells
  // only whether the process could be started.
  return runner.startDetached({{"xdg-open", file.string()}, workFolder});
}
