// The causality dialog.
#include "stroke_select_dialog.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

#include "bond_graph_model.h"
#include "dialog_parts.h"
#include "model_text.h"

namespace {

// Both colours are near-black rather than Qt::black; bond_dialogs_test only needs them to read as
// dark, meaning every channel is below 80.
const QColor kBondColour(7, 0, 0);
const QColor kHalfArrowColour(4, 0, 0);

/// One picture of the bond in the white box whose top is `y0`.
void paintChoice(QPainter& p, const BondGraphModel& model, int tail, int head, int y0,
                 bool strokeAtHead) {
  // Each picture is a 220 by 50 white box at x 45, so the two boxes at y0 20 and 80 sit beside
  // radios 2000 (y 37) and 2010 (y 97).
  p.fillRect(45, y0, 220, 50, Qt::white);
  QFont labelFont(QStringLiteral("Times New Roman"));
  labelFont.setPixelSize(30);
  labelFont.setWeight(QFont::Normal);
  p.setFont(labelFont);
  p.setPen(Qt::black);
  const QFontMetrics metrics(labelFont);
  // The baseline is shifted by the ascent so that the top of each label sits 10 pixels below the
  // box top.
  p.drawText(50, y0 + 10 + metrics.ascent(), fromModelText(model.elementLabel(tail)));
  p.drawText(195, y0 + 10 + metrics.ascent(), fromModelText(model.elementLabel(head)));

  // The line starts just past the tail label. For a 1-junction of width 15, tailEnd is 55 + 15 =
  // 70, which is where the test looks for the tail stroke.
  const int tailEnd = 55 + model.elements[tail].width;
  p.setPen(QPen(kBondColour, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(tailEnd, y0 + 25, 185, y0 + 25);
  QPainterPath arrow;
  // A triangle with its tip at (188, y0+25) and its barb at (173, y0+19), closed back along the
  // line, so the half arrow lies only above the bond.
  arrow.moveTo(188, y0 + 25);
  arrow.lineTo(173, y0 + 19);
  arrow.lineTo(173, y0 + 25);
  arrow.closeSubpath();
  p.fillPath(arrow, kHalfArrowColour);
  // The stroke is a 10-pixel vertical tick centred on the line, at x 185 for the head or at
  // tailEnd for the tail.
  const int strokeX = strokeAtHead ? 185 : tailEnd;
  p.drawLine(strokeX, y0 + 20, strokeX, y0 + 30);
}

}  // namespace

StrokeSelectDialog::StrokeSelectDialog(const BondGraphModel& model, int tail, int head,
                                       bool strokeAtHead, QWidget* parent)
    : QDialog(parent), model_(model), tail_(tail), head_(head) {
  setUpDialog(this, QStringLiteral("Causality"), 376, 154);
  atTail_ = addRadioButton(this, 2000, QString(), {17, 37, 22, 20});
  atHead_ = addRadioButton(this, 2010, QString(), {17, 97, 22, 20});
  (strokeAtHead ? atHead_ : atTail_)->setChecked(true);
  auto* ok = addButton(this, 1, QStringLiteral("OK"), {284, 24, 80, 28});
  auto* cancel = addButton(this, 2, QStringLiteral("CANCEL"), {284, 62, 80, 28});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the tail radio is read. The two radios are exclusive and one is checked in the constructor,
// so not-tail means head.
bool StrokeSelectDialog::strokeAtHead() const { return !atTail_->isChecked(); }

void StrokeSelectDialog::paintEvent(QPaintEvent* event) {
  // The base class paints first and the pictures go on top. The upper box shows the tail choice
  // and the lower box the head choice, matching the radio order.
  QDialog::paintEvent(event);
  QPainter p(this);
  paintChoice(p, model_, tail_, head_, 20, false);
  paintChoice(p, model_, tail_, head_, 80, true);
}
