// The help window and the help file.
#include "help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  Q_INIT_RESOURCE(help);  // the pages live in this static library
  setWindowTitle(kHelpTitle);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl("qrc:/help/index.html"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(760, 600);
}

bool openHelpFile(const std::string& workFolder, ProcessRunner& runner) {
  const std::filesystem::path file = std::filesystem::path(workFolder) / kHelpFileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  return runner.startDetached({{"xdg-open", file.string()}, workFolder});
}
