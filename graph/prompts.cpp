// The results window's questions as standard dialogs.
#include "prompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

void GraphDialogPrompts::showError(const QString& message) {
  // A warning box titled "Graph", translated in the "Prompts" context.
  QMessageBox::warning(parent_, QCoreApplication::translate("Prompts", "Graph"), message);
}

QStringList GraphDialogPrompts::chooseResultsFiles(const QString& folder) {
  return QFileDialog::getOpenFileNames(
      parent_, QCoreApplication::translate("Prompts", "Open results"), folder,
      QCoreApplication::translate("Prompts", "Results (*.csv *.CSV);;All files (*)"));
}

QString GraphDialogPrompts::chooseSaveFile(const QString& caption, const QString& suggested,
                                           const QString& filter) {
  // An empty path means the user cancelled.
  return QFileDialog::getSaveFileName(parent_, caption, suggested, filter);
}
