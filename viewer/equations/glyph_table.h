// The glyphs of the equation markup: which bitmap each character draws and how it is placed.
#pragma once

#include <optional>

enum class GlyphKind {
  Symbol,     // no subscript offset of its own
  Parameter,  // parameter letter: sets the subscript offset
  Variable,   // variable letter: subscript offset, derivative dots, anchor x
  Modulus,    // T, G: subscript offset, power offset, anchor x
};

struct GlyphPlacement {
  char c;
  int glyph;    // bitmap id
  int advance;  // added to the pen x after drawing
  int offsetY;  // drawn at pen y + offsetY
  GlyphKind kind;
  int subscriptX;   // where following plain characters print (letters only)
  int diffOffsetX;  // derivative dots (variable letters)
  int diffOffsetY;
  int powerOffsetX;  // powers (T, G)
  int powerOffsetY;
};

/// The placement of markup character `c`, when it draws a glyph.
std::optional<GlyphPlacement> findGlyph(char c);

/// Width weight of a character for centring fractions: T, G 40; L, C, R, m, K 25; "!" 12;
/// "*" 18; others 0.
int fractionWeight(char c);

// Glyph ids that are not tied to one markup character.
constexpr int kFractionBarGlyph = 132;  // 12 x 2
constexpr int kFractionBarWidth = 12;
/// Dots over a variable: one to four dots are glyphs 127 to 130.
constexpr int kDotsGlyph[4] = {127, 128, 129, 130};
/// How much further left each count of dots moves the dot position.
constexpr int kDotsShift[4] = {0, 3, 5, 7};
/// Plain characters print this far below the line (subscripts).
constexpr int kSubscriptY = 26;
