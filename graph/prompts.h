// Every question the results window asks the user, behind an interface a test can answer.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class Prompts {
 public:
  virtual ~Prompts() = default;
  /// Tell the user that something failed.
  virtual void showError(const QString& message) = 0;
  /// Results files to open, starting in `folder`; empty when the user cancels.
  virtual QStringList chooseResultsFiles(const QString& folder) = 0;
  /// A file to save into; empty when the user cancels.
  virtual QString chooseSaveFile(const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;
};

/// The ordinary dialogs, owned by `parent`.
class GraphDialogPrompts : public Prompts {
 public:
  explicit GraphDialogPrompts(QWidget* parent) : parent_(parent) {}
  void showError(const QString& message) override;
  QStringList chooseResultsFiles(const QString& folder) override;
  QString chooseSaveFile(const QString& caption, const QString& suggested,
                         const QString& filter) override;

 private:
  QWidget* parent_;
};
