// The off-screen drawing of the bond graph: a 2000 x 1414 image, its saved copy for
// restoring during interactive editing, and every drawing primitive of the editor. The
// window never paints from the model; it copies from here.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include "bond_graph_model.h"

class QPainter;

inline constexpr int kCanvasWidth = 2000;
inline constexpr int kCanvasHeight = 1414;
/// Height of the toolbar strip: client y 0 to 29 show no canvas.
inline constexpr int kToolbarStrip = 30;

inline const QColor kBondColour(7, 0, 0);
inline const QColor kHalfArrowColour(4, 0, 0);
inline const QColor kWarningColour(255, 0, 0);

/// "Times New Roman" (Liberation Serif on Linux) whose cell height is the element height.
QFont labelFontOf();
/// The font of bond numbers: the default font at its screen pixel size.
QFont bondNumberFont();

/// Draws into one image, or through a painter already open on any device (a printer, a PDF
/// or SVG file); fonts and pens are made once per painter.
class CanvasPainter {
 public:
  explicit CanvasPainter(QImage& image);
  explicit CanvasPainter(QPainter& painter);
  ~CanvasPainter();
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  void whiten();
  /// The element's label with its top-left corner at (left, top), on opaque white.
  void drawElement(const BondGraphModel& model, int i);
  /// The bond line, its half arrow at the head, its causal stroke and its number.
  void drawBond(const BondGraphModel& model, int j);
  void drawBondsOf(const BondGraphModel& model, int i);
  /// Dotted rectangle 5 pixels left and right, 2 above and below the element's box.
  void outlineElement(const Element& e);
  /// Dotted polygon through the bond's hit area.
  void outlineBond(const Bond& b);
  /// Dotted line (the selection pen).
  void dottedLine(QPoint from, QPoint to);
  /// Every label, then every bond, in index order, over what is already there: the one
  /// drawing of the model that the canvas, the bitmap, printing and the vector files share.
  void drawModel(const BondGraphModel& model);

 private:
  QPainter* owned_ = nullptr;
  QPainter* painter_;
  QFont labelFont_;
  QFont numberFont_;
};

/// A red circle of radius 20 (no fill) centred on (cx, cy).
void drawWarningCircle(QPainter& painter, QPoint centre);
/// Centre of an element's box, where its warning circle goes.
QPoint boxCentre(const Element& e);

class Canvas {
 public:
  Canvas();

  QImage& image() { return image_; }
  const QImage& image() const { return image_; }
  QImage& savedCopy() { return saved_; }
  const QImage& savedCopy() const { return saved_; }

  /// Whiten both images.
  void whitenAll();
  /// Whiten the image and draw all labels, then all bonds, in index order.
  static void redrawAll(QImage& image, const BondGraphModel& model);
  /// Every element except `a`, every bond whose tail is not `a` and whose head is not
  /// `current` (the element being worked on).
  static void pictureWithoutElement(QImage& image, const BondGraphModel& model, int a, int current);
  /// Every element and every bond except bond `j`.
  static void pictureWithoutBond(QImage& image, const BondGraphModel& model, int j);

  /// Copy the canvas into the saved copy.
  void keepCopy() { saved_ = image_.copy(); }
  /// Copy the whole saved copy back over the canvas.
  void restoreAll();
  /// Copy one rectangle of the saved copy back over the canvas.
  void restore(const QRect& rect);

 private:
  QImage image_;
  QImage saved_;
};

/// The box of an element as a rectangle (right and bottom exclusive).
QRect boxRect(const Element& e);
/// The part of the canvas the drawing covers: every label, bond with its number, and the
/// outlines and port anchors around the boxes. Empty for an empty model.
QRect drawingBounds(const BondGraphModel& model);
