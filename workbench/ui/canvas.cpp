// Drawing the bond graph into the canvas.
#include "canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cmath>

#include "model_text.h"

namespace {

QPen bondPen() {
  // A 2-pixel pen with round caps and joins, used for bond lines and causal strokes.
  QPen pen(kBondColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  return pen;
}

QPen selectionPen() { return QPen(kBondColour, 1, Qt::DotLine); }

// The cast truncates toward zero rather than rounding: 11.9 gives 11 and -0.7 gives 0.
int truncated(double v) { return static_cast<int>(v); }

/// Text with its top-left corner at `at`, over an opaque white box.
void opaqueText(QPainter& p, const QFont& font, QPoint at, const QString& text) {
  p.setFont(font);
  const QFontMetrics metrics(font);
  // The box is as wide as the text's advance and as tall as the font's height. The white fill
  // erases whatever lies under the text, and nothing more.
  const QRect box(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
  p.fillRect(box, Qt::white);
  p.setPen(Qt::black);
  p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

QFont labelFontOf() {
  // Built once, on the first call, and shared by every later caller.
  static const QFont font = [] {
    QFont f("Times New Roman");
    f.setStyleHint(QFont::Serif);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    // The cell height (ascent + descent) is the element height, as a font asked for by
    // its cell height would have.
    int size = kFontSize;
    f.setPixelSize(size);
    while (size > 1 && QFontMetrics(f).height() > kFontSize) f.setPixelSize(--size);
    return f;
  }();
  return font;
}

// The default font, held at the pixel size it has on the screen, so that a painter scaled for a
// printer scales the numbers with the rest of the drawing.
QFont bondNumberFont() {
  QFont f;
  // QFontInfo reports the pixel size the default font resolves to. Setting it pins the font in
  // pixels, so it no longer follows the device resolution.
  f.setPixelSize(QFontInfo(f).pixelSize());
  return f;
}

QRect boxRect(const Element& e) {
  // QRect's corner constructor includes both corners, so subtracting 1 makes right and bottom
  // exclusive. Example: left 100 and right 140 give width 40.
  return QRect(QPoint(e.left, e.top), QPoint(e.right - 1, e.bottom - 1));
}

QRect drawingBounds(const BondGraphModel& model) {
  const QFontMetrics label(labelFontOf());
  const QFontMetrics number(bondNumberFont());
  // Starts as an empty rectangle. Uniting with it yields the other rectangle, so an empty model
  // leaves the result empty.
  QRect bounds;
  for (int i = 0; i < model.elementCount; ++i) {
    const Element& e = model.elements[i];
    const QString text = fromModelText(model.elementLabel(i));
    // The margins take in the selection outline, which reaches 5 pixels beside the box and 2 above
    // and below it.
    bounds |= boxRect(e).adjusted(-6, -3, 6, 3);
    // A label wider than its box widens the bounds.
    bounds |= QRect(QPoint(e.left, e.top), QSize(label.horizontalAdvance(text), label.height()));
  }
  for (int j = 0; j < model.bondCount; ++j) {
    const Bond& b = model.bonds[j];
    const Point s = model.portAnchor(b.tail, b.tailPort);
    const Point e = model.portAnchor(b.head, b.headPort);
    bounds |= QRect(QPoint(s.x, s.y), QPoint(e.x, e.y)).normalized().adjusted(-6, -6, 6, 6);
    // The number sits 25 pixels above or left of the midpoint depending on the bond's direction. A
    // box shifted 25 both ways and grown by 25 covers either placement.
    const QPoint at((s.x + e.x) / 2 - 25, (s.y + e.y) / 2 - 25);
    const QString text = QString::number(j + 1);
    bounds |= QRect(at, QSize(number.horizontalAdvance(text) + 25, number.height() + 25));
  }
  return bounds;
}

QPoint boxCentre(const Element& e) { return {(e.left + e.right) / 2, (e.top + e.bottom) / 2}; }

void drawWarningCircle(QPainter& painter, QPoint centre) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(kWarningColour, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 20, 20);
  painter.restore();
}

// This painter is created on the image and deleted by the destructor. The constructor that takes a
// painter leaves `owned_` null, so nothing is deleted, and that painter must outlive this object.
CanvasPainter::CanvasPainter(QImage& image)
    : owned_(new QPainter(&image)),
      painter_(owned_),
      labelFont_(labelFontOf()),
      numberFont_(bondNumberFont()) {
  painter_->setRenderHint(QPainter::Antialiasing, false);
}

CanvasPainter::CanvasPainter(QPainter& painter)
    : painter_(&painter), labelFont_(labelFontOf()), numberFont_(bondNumberFont()) {
  painter_->setRenderHint(QPainter::Antialiasing, false);
}

CanvasPainter::~CanvasPainter() { delete owned_; }

void CanvasPainter::whiten() {
  // Whitens the whole device, not just the drawing bounds.
  painter_->fillRect(QRect(0, 0, painter_->device()->width(), painter_->device()->height()),
                     Qt::white);
}

void CanvasPainter::drawElement(const BondGraphModel& model, int i) {
  const Element& e = model.elements[i];
  opaqueText(*painter_, labelFont_, QPoint(e.left, e.top), fromModelText(model.elementLabel(i)));
}

void CanvasPainter::drawBond(const BondGraphModel& model, int j) {
  const Bond& b = model.bonds[j];
  const Point s = model.portAnchor(b.tail, b.tailPort);
  const Point e = model.portAnchor(b.head, b.headPort);
  QPainter& p = *painter_;

  QPoint number((s.x + e.x) / 2, (s.y + e.y) / 2);
  // A mostly horizontal bond puts its number 25 pixels above the midpoint; any other bond puts it
  // 25 pixels to the left. Example: a bond from (100,200) to (300,200) gets its number at
  // (200,175).
  if (std::abs(s.x - e.x) > std::abs(s.y - e.y)) {
    number.ry() -= 25;
  } else {
    number.rx() -= 25;
  }
  opaqueText(p, numberFont_, number, QString::number(j + 1));

  p.setPen(bondPen());
  p.setBrush(Qt::NoBrush);
  p.drawLine(s.x, s.y, e.x, e.y);

  // The angle runs from tail to head.
  const double theta = std::atan2(e.y - s.y, e.x - s.x);
  const double c = std::cos(theta);
  const double sn = std::sin(theta);
  // The points are the tip 1 pixel past the head, a point 12 back and 6 to the side, and a point
  // 12 back on the line. For a bond pointing right (c = 1, sn = 0), they are (e.x+1, e.y),
  // (e.x−12, e.y−6) and (e.x−12, e.y), a half arrow above the line.
  const QPolygon arrow({QPoint(truncated(e.x + c), truncated(e.y + sn)),
                        QPoint(truncated(e.x - 12 * c + 6 * sn), truncated(e.y - 12 * sn - 6 * c)),
                        QPoint(truncated(e.x - 12 * c), truncated(e.y - 12 * sn))});
  p.setPen(Qt::NoPen);
  p.setBrush(kHalfArrowColour);
  p.drawPolygon(arrow, Qt::WindingFill);

  const Point at = b.strokeAtHead ? e : s;
  p.setPen(bondPen());
  p.setBrush(Qt::NoBrush);
  // A 10-pixel stroke across the bond, centred on the head or the tail. For a horizontal bond, it
  // runs from (at.x, at.y−5) to (at.x, at.y+5).
  p.drawLine(truncated(at.x + 5 * sn), truncated(at.y - 5 * c), truncated(at.x - 5 * sn),
             truncated(at.y + 5 * c));
}

void CanvasPainter::drawBondsOf(const BondGraphModel& model, int i) {
  // An index outside the model draws nothing.
  if (i < 0 || i >= model.elementCount) return;
  const Element& e = model.elements[i];
  for (int p = 0; p < kPortCount; ++p) {
    // Only bonds on used ports are drawn.
    if (e.portUsed[p]) drawBond(model, e.portBond[p]);
  }
}

void CanvasPainter::outlineElement(const Element& e) {
  painter_->setPen(selectionPen());
  painter_->setBrush(Qt::NoBrush);
  // The inclusive corner at right + 4 lies 5 pixels past the box's last column (right − 1), and
  // bottom + 1 lies 2 past its last row.
  painter_->drawRect(QRect(QPoint(e.left - 5, e.top - 2), QPoint(e.right + 4, e.bottom + 1)));
}

void CanvasPainter::outlineBond(const Bond& b) {
  QPolygon poly;
  // drawPolygon closes the outline from the last hit point back to the first.
  for (const Point& pt : b.hitPoly) poly << QPoint(pt.x, pt.y);
  painter_->setPen(selectionPen());
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPolygon(poly);
}

void CanvasPainter::dottedLine(QPoint from, QPoint to) {
  painter_->setPen(selectionPen());
  painter_->drawLine(from, to);
}

Canvas::Canvas()
    : image_(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32),
      saved_(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32) {
  // Both images start white. RGB32 carries no alpha channel.
  whitenAll();
}

void Canvas::whitenAll() {
  image_.fill(Qt::white);
  saved_.fill(Qt::white);
}

void CanvasPainter::drawModel(const BondGraphModel& model) {
  // Labels come first, so any bond drawn across a label lies on top of it.
  for (int i = 0; i < model.elementCount; ++i) drawElement(model, i);
  for (int j = 0; j < model.bondCount; ++j) drawBond(model, j);
}

void Canvas::redrawAll(QImage& image, const BondGraphModel& model) {
  image.fill(Qt::white);
  // The temporary painter is destroyed at the end of this statement, which deletes its QPainter
  // and ends painting on the image.
  CanvasPainter(image).drawModel(model);
}

void Canvas::pictureWithoutElement(QImage& image, const BondGraphModel& model, int a, int current) {
  image.fill(Qt::white);
  CanvasPainter p(image);
  for (int i = 0; i < model.elementCount; ++i) {
    if (i != a) p.drawElement(model, i);
  }
  for (int j = 0; j < model.bondCount; ++j) {
    // A bond is kept only when its tail is not `a` and its head is not `current`.
    if (model.bonds[j].tail != a && model.bonds[j].head != current) p.drawBond(model, j);
  }
}

void Canvas::pictureWithoutBond(QImage& image, const BondGraphModel& model, int j) {
  image.fill(Qt::white);
  CanvasPainter p(image);
  for (int i = 0; i < model.elementCount; ++i) p.drawElement(model, i);
  for (int k = 0; k < model.bondCount; ++k) {
    if (k != j) p.drawBond(model, k);
  }
}

void Canvas::restoreAll() {
  // Both are the same size and format: a plain copy of the pixels.
  image_ = saved_.copy();
}

void Canvas::restore(const QRect& rect) {
  // The rectangle is clipped to the image, and one wholly outside it does nothing.
  const QRect r = rect.intersected(image_.rect());
  if (r.isEmpty()) return;
  QPainter p(&image_);
  // Source mode replaces the canvas pixels with the saved ones instead of blending them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(r.topLeft(), saved_, r);
}
