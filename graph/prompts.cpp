// The results window's questions as standard dialogs.
#include "prompts.h"

#include <QFileDialog>
#include <QMessageBox>

void DialogPrompts::showError(const QString& message) {
  QMessageBox::warning(parent_, QStringLiteral("Graph"), message);
}

QStringList DialogPrompts::chooseResultsFiles(const QString& folder) {
  return QFileDialog::getOpenFileNames(parent_, QStringLiteral("Open results"), folder,
                                       QStringLiteral("Results (*.csv *.CSV);;All files (*)"));
}

QString DialogPrompts::chooseSaveFile(const QString& caption, const QString& suggested,
                                      const QString& filter) {
  return QFileDialog::getSaveFileName(parent_, caption, suggested, filter);
}
