// The help window and the help file.
#include "help_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "language_choice.h"

HelpWindow::HelpWindow(QWidget* parent) : HelpWindow(languageCode(currentLanguage()), parent) {}

HelpWindow::HelpWindow(const QString& language, QWidget* parent) : QWidget(parent, Qt::Window) {
  Q_INIT_RESOURCE(help);  // the pages live in this static library
  setWindowTitle(QCoreApplication::translate("KIRT", kHelpTitle));
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  setLanguage(language);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(760, 600);
}

// The pages of a language lie in help/<language>/; until there are, help/index.html serves both.
void HelpWindow::setLanguage(const QString& language) {
  const QString page = QStringLiteral(":/help/%1/index.html").arg(language);
  const QString url = QFile::exists(page) ? QStringLiteral("qrc") + page : QStringLiteral("qrc:/help/index.html");
  if (browser_->source() != QUrl(url)) browser_->setSource(QUrl(url));
}

void HelpWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setWindowTitle(QCoreApplication::translate("KIRT", kHelpTitle));
    setLanguage(languageCode(currentLanguage()));
  }
  QWidget::changeEvent(event);
}

bool openHelpFile(const std::string& workFolder, ProcessRunner& runner) {
  const std::filesystem::path file = std::filesystem::path(workFolder) / kHelpFileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  return runner.startDetached({{"xdg-open", file.string()}, workFolder});
}
