// Message boxes and file dialogs of the viewer.
#include "viewer_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

void ViewerDialogPrompts::message(QWidget* owner, const QString& caption, const QString& text) {
  // A modal box with no icon and a single OK button; exec blocks in its own event loop until the
  // user closes it.
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
  box.exec();
}

QString ViewerDialogPrompts::saveFileName(QWidget* owner, const QString& caption,
                                          const QString& suggested, const QString& filter) {
  // The chosen path is passed straight back; Qt returns an empty string when the user cancels.
  return QFileDialog::getSaveFileName(owner, caption, suggested, filter);
}
