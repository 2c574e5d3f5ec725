// The dock that lists the outcome of the automatic causality: one line per finding, in the
// words of the model core; choosing a line selects its element.
#pragma once

#include <QDockWidget>

#include "causality.h"

class QListWidget;

class CausalityPanel : public QDockWidget {
  Q_OBJECT

 public:
  explicit CausalityPanel(QWidget* parent = nullptr);

  /// Show the outcome of `result` on `model`: "integral everywhere", or every finding.
  void setOutcome(const BondGraphModel& model, const CausalityResult& result);
  /// The lines shown, in order.
  QStringList lines() const;
  QListWidget* list() const { return list_; }

 protected:
  /// A new interface language sets the title again; the findings shown stay as they were made.
  void changeEvent(QEvent* event) override;

 signals:
  /// A line naming element `element` (an index of the model) was chosen.
  void elementChosen(int element);

 private:
  QListWidget* list_;
};
