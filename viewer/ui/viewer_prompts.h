// Every question the viewer window puts to the user goes through this, so tests can answer.
#pragma once

#include <QString>

class QWidget;

class ViewerPrompts {
 public:
  virtual ~ViewerPrompts() = default;
  /// A message box with an OK button, owned by `owner`.
  virtual void message(QWidget* owner, const QString& caption, const QString& text) = 0;
  /// A save-file dialog; returns the chosen path, or an empty string when cancelled.
  virtual QString saveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                               const QString& filter) = 0;
};

/// The real message boxes and file dialogs.
class ViewerDialogPrompts : public ViewerPrompts {
 public:
  void message(QWidget* owner, const QString& caption, const QString& text) override;
  QString saveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                       const QString& filter) override;
};
