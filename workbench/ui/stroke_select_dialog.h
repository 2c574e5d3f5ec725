// The causality dialog: at which end of a bond the causal stroke sits, shown as two small
// pictures of the bond.
#pragma once

#include <QDialog>

class BondGraphModel;
class QRadioButton;

/// Radio 2000: stroke at the tail end (`strokeAtHead` 0); radio 2010: at the head end (1). Each
/// picture shows the tail's label, the bond with its half arrow, the head's label and the stroke.
class StrokeSelectDialog : public QDialog {
  Q_OBJECT

 public:
  StrokeSelectDialog(const BondGraphModel& model, int tail, int head, bool strokeAtHead,
                     QWidget* parent = nullptr);
  /// The choice: false (tail end) when radio 2000 is checked, else true.
  bool strokeAtHead() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const BondGraphModel& model_;
  int tail_;
  int head_;
  QRadioButton* atTail_;
  QRadioButton* atHead_;
};
