// The renderer's drawing surface on a QPainter: glyph bitmaps from the resources
// ":/glyphs/<id>.png" copied opaque, and characters printed in the viewer's text font.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <map>

#include "equation_renderer.h"

class PainterSurface : public Surface {
 public:
  /// `painter` must outlive this surface.
  explicit PainterSurface(QPainter& painter);

  void drawGlyph(int id, int x, int y) override;
  void printChar(char c, int x, int y) override;

  /// The glyph bitmap `id`, or a null image when there is none.
  static QImage glyph(int id);
  /// The font of printed characters (subscripts, powers, anything without a glyph).
  static QFont textFont();

 private:
  QPainter& painter_;
  int ascent_;
};

/// A surface that draws nothing: the layout pass measures the canvas with it.
class MeasuringSurface : public Surface {
 public:
  void drawGlyph(int, int, int) override {}
  void printChar(char, int, int) override {}
};
