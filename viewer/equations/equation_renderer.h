// Typesetting of display strings onto a drawing surface: glyphs with fixed advances and
// offsets, subscripts, powers, derivative dots and centred fractions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Where the renderer draws. Coordinates are pixels, y growing downwards.
class Surface {
 public:
  virtual ~Surface() = default;
  /// Copy glyph bitmap `id` opaque with its top-left corner at (x, y). A glyph that
  /// cannot be loaded is simply not shown.
  virtual void drawGlyph(int id, int x, int y) = 0;
  /// Print one character with its top-left corner at (x, y) in the surface's font.
  virtual void printChar(char c, int x, int y) = 0;
};

/// Draw `markup` with the pen starting at (x, y); fractions are placed around
/// `linePosition`. Return the pen x after the last character.
int renderString(Surface& surface, std::string_view markup, int x, int y, int linePosition);

/// Canvas size after a layout pass. The width only grows; the height is the line position
/// after the last drawn equation.
struct CanvasExtent {
  int width = 0;
  int height = 0;
};

/// Draw every display string that is non-empty and holds no "D", 70 pixels apart from
/// y = 20, at x = 30.
void layoutEquations(const std::vector<std::string>& displayStrings, Surface& surface,
                     CanvasExtent* extent);

constexpr int kLineHeight = 70;
constexpr int kFirstLine = 20;
constexpr int kLeftMargin = 30;
/// Fractions inside fractions deeper than this are not drawn.
constexpr int kMaxFractionNesting = 8;
