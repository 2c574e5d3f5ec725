// Pixels of the drawing primitives: the worked bond geometry, the label font.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <memory>

#include "canvas.h"
#include "window_harness.h"

namespace {

using K = ElementKind;

/// A tail junction and a head C placed so that the bond runs between two given anchors.
struct TwoEnds {
  std::unique_ptr<BondGraphModel> model = std::make_unique<BondGraphModel>();
  QImage image{kCanvasWidth, kCanvasHeight, QImage::Format_RGB32};

  void draw() {
    image.fill(Qt::white);
    CanvasPainter(image).drawBond(*model, 0);
  }
  QRgb at(int x, int y) const { return image.pixel(x, y) & 0xffffff; }
};

// Left to right from (100, 300) to (200, 300): half arrow (201, 300), (188, 294), (188, 300)
// above the line, the stroke at the tail from (100, 295) to (100, 305), the number at
// (150, 275).
TEST(Canvas, HorizontalBondGeometry) {
  TwoEnds t;
  std::string err;
  ASSERT_EQ(t.model->placeElement(K::OneJunction, 87, 300, &err), 0);
  ASSERT_EQ(t.model->placeElement(K::C, 220, 300, &err), 1);
  ASSERT_EQ(t.model->addBond(0, 4, 1, 0, false, &err), 0);
  ASSERT_EQ(t.model->portAnchor(0, 4), (Point{100, 300}));
  ASSERT_EQ(t.model->portAnchor(1, 0), (Point{200, 300}));
  t.draw();

  EXPECT_EQ(t.at(190, 296), qRgb(4, 0, 0) & 0xffffff);  // inside the barb
  EXPECT_EQ(t.at(199, 299), qRgb(4, 0, 0) & 0xffffff);  // near the tip
  EXPECT_EQ(t.at(190, 292), 0xffffffu);                 // above the barb
  EXPECT_EQ(t.at(194, 304), 0xffffffu);                 // nothing below the line
  EXPECT_EQ(t.at(150, 300), qRgb(7, 0, 0) & 0xffffff);  // the bond pen
  for (int y : {296, 300, 304}) EXPECT_TRUE(isInk(t.image.pixel(100, y))) << y;
  EXPECT_EQ(t.at(100, 308), 0xffffffu);
  EXPECT_EQ(t.at(100, 292), 0xffffffu);
  EXPECT_EQ(t.at(200, 295), 0xffffffu);  // no stroke at the head
  // The number "1" starts at (150, 275), on white.
  EXPECT_GT(inkCount(t.image, QRect(150, 275, 12, 18)), 3);
  EXPECT_EQ(inkCount(t.image, QRect(135, 270, 15, 25)), 0);
  EXPECT_EQ(inkCount(t.image, QRect(150, 262, 12, 13)), 0);

  // The stroke moves to the head end.
  t.model->bonds[0].strokeAtHead = true;
  t.draw();
  EXPECT_TRUE(isInk(t.image.pixel(200, 296)));
  EXPECT_EQ(t.at(100, 296), 0xffffffu);
}

// Downward: the barb lies right of the line (second corner at (Ex + 6, Ey - 12)), the number
// 25 pixels left of the midpoint.
TEST(Canvas, VerticalBondGeometry) {
  TwoEnds t;
  std::string err;
  ASSERT_EQ(t.model->placeElement(K::OneJunction, 400, 100, &err), 0);
  ASSERT_EQ(t.model->placeElement(K::C, 400, 300, &err), 1);
  ASSERT_EQ(t.model->addBond(0, 6, 1, 2, false, &err), 0);
  const Point s = t.model->portAnchor(0, 6);
  const Point e = t.model->portAnchor(1, 2);
  ASSERT_EQ(s, (Point{400, 117}));
  ASSERT_EQ(e, (Point{400, 283}));
  t.draw();
  EXPECT_EQ(t.at(403, 275), qRgb(4, 0, 0) & 0xffffff);
  EXPECT_EQ(t.at(396, 275), 0xffffffu);
  const int midY = (s.y + e.y) / 2;
  EXPECT_GT(inkCount(t.image, QRect(375, midY, 12, 18)), 3);
  EXPECT_EQ(inkCount(t.image, QRect(405, midY - 10, 30, 30)), 0);
  // The stroke is horizontal at the tail.
  EXPECT_TRUE(isInk(t.image.pixel(396, 117)));
  EXPECT_TRUE(isInk(t.image.pixel(404, 117)));
}

TEST(Canvas, LabelsUseTimesNewRomanAsLiberationSerifOnWhite) {
  const QFont font = labelFontOf();
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Serif");
  EXPECT_LE(QFontMetrics(font).height(), kFontSize);
  EXPECT_GE(QFontMetrics(font).height(), kFontSize - 2);

  // The label clears what lies behind it; junctions show no number.
  auto model = std::make_unique<BondGraphModel>();
  std::string err;
  ASSERT_EQ(model->placeElement(K::ZeroJunction, 100, 100, &err), 0);
  ASSERT_EQ(model->placeElement(K::C, 300, 100, &err), 1);
  QImage image(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  CanvasPainter(image).drawElement(*model, 0);
  const Element& j = model->elements[0];
  EXPECT_EQ(image.pixel(j.left + 1, j.top + 1) & 0xffffff, 0xffffffu);
  image.fill(Qt::white);
  CanvasPainter(image).drawElement(*model, 1);
  const Element& c = model->elements[1];
  const int withNumber = inkCount(image, QRect(c.left, c.top, 60, 30));
  image.fill(Qt::white);
  model->elements[1].number = 10;
  CanvasPainter(image).drawElement(*model, 1);
  EXPECT_GT(inkCount(image, QRect(c.left, c.top, 60, 30)), withNumber);  // "C10" over "C1"
}

}  // namespace
