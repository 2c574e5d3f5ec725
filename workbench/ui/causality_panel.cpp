// The automatic causality's outcome as a list beside the canvas.
#include "causality_panel.h"

#include <QEvent>
#include <QListWidget>

CausalityPanel::CausalityPanel(QWidget* parent)
    : QDockWidget(tr("因果律"), parent), list_(new QListWidget(this)) {
  setObjectName("causalityPanel");
  list_->setWordWrap(true);
  setWidget(list_);
  // UserRole holds the element index; -1 marks a line with no element, and clicking it emits
  // nothing.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int element = item->data(Qt::UserRole).toInt();
    if (element >= 0) emit elementChosen(element);
  });
}

void CausalityPanel::setOutcome(const BondGraphModel& model, const CausalityResult& result) {
  list_->clear();
  // With integral causality everywhere, one line describes the result and names no element.
  if (result.integralEverywhere()) {
    auto* item = new QListWidgetItem(
        QString::fromStdString(describeCausality(model, result)).trimmed(), list_);
    item->setData(Qt::UserRole, -1);
    return;
  }
  for (const CausalityIssue& issue : result.issues) {
    auto* item = new QListWidgetItem(QString::fromStdString(describeIssue(model, issue)), list_);
    item->setData(Qt::UserRole, issue.element);
    // Findings other than derivative storage and algebraic loops are conflicts and are shown in
    // red.
    const bool conflict = issue.finding != CausalityFinding::DerivativeStorage &&
                          issue.finding != CausalityFinding::AlgebraicLoop;
    if (conflict) item->setForeground(Qt::red);
  }
}

void CausalityPanel::changeEvent(QEvent* event) {
  // The title is set again in the new language; the base class still handles the event.
  if (event->type() == QEvent::LanguageChange) setWindowTitle(tr("因果律"));
  QDockWidget::changeEvent(event);
}

QStringList CausalityPanel::lines() const {
  QStringList out;
  for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
  return out;
}
