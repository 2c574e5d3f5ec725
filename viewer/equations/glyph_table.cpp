// The glyph placement table; it must stay in step with the glyph bitmaps.
#include "glyph_table.h"

namespace {

using K = GlyphKind;

// Each row maps a markup character to its bitmap id, pen advance, vertical offset and kind,
// followed by offsets for subscripts, derivative dots and powers. Rows of kind Symbol and
// Parameter leave the dot and power offsets at zero. findGlyph returns the first matching row, so
// each character needs only one row.
constexpr GlyphPlacement kGlyphs[] = {
    // c    id   adv  y   kind           subX dotX dotY powX powY
    {'e', 121, 18, 24, K::Variable, -7, 4, 18, 0, 0},
    {'f', 122, 19, 20, K::Variable, -9, 6, 13, 0, 0},
    {'x', 131, 18, 24, K::Variable, -7, 5, 18, 0, 0},
    {'i', 138, 18, 24, K::Variable, -7, 5, 18, 0, 0},
    {'v', 139, 18, 24, K::Variable, -7, 5, 18, 0, 0},
    {'E', 102, 17, 20, K::Variable, -2, 9, 13, 0, 0},
    {'X', 137, 17, 20, K::Variable, -2, 10, 14, 0, 0},
    {'F', 103, 17, 20, K::Variable, -3, 10, 14, 0, 0},
    {'V', 136, 17, 20, K::Variable, -3, 10, 14, 0, 0},
    {'I', 140, 17, 20, K::Variable, -2, 9, 13, 0, 0},
    {'C', 101, 16, 20, K::Parameter, -1, 0, 0, 0, 0},
    {'L', 105, 15, 20, K::Parameter, -1, 0, 0, 0, 0},
    {'R', 106, 18, 20, K::Parameter, -2, 0, 0, 0, 0},
    {'m', 135, 18, 24, K::Parameter, -1, 0, 0, 0, 0},
    {'K', 134, 16, 20, K::Parameter, -1, 0, 0, 0, 0},
    {'T', 107, 33, 20, K::Modulus, -5, 0, 0, 33, 9},
    {'G', 104, 32, 20, K::Modulus, -5, 0, 0, 33, 9},
    {'$', 120, 15, 9, K::Symbol, 0, 0, 0, 0, 0},
    {'d', 123, 23, 20, K::Symbol, 0, 0, 0, 0, 0},
    {'t', 117, 25, 18, K::Symbol, 0, 0, 0, 0, 0},
    {'=', 113, 25, 27, K::Symbol, 0, 0, 0, 0, 0},
    {'+', 114, 20, 22, K::Symbol, 0, 0, 0, 0, 0},
    {'-', 115, 18, 28, K::Symbol, 0, 0, 0, 0, 0},
    {'*', 109, 13, 25, K::Symbol, 0, 0, 0, 0, 0},
    {'/', 116, 10, 0, K::Symbol, 0, 0, 0, 0, 0},
    {'(', 110, 7, 18, K::Symbol, 0, 0, 0, 0, 0},
    {')', 111, 6, 18, K::Symbol, 0, 0, 0, 0, 0},
    {'@', 133, 18, 22, K::Symbol, 0, 0, 0, 0, 0},
    {'!', 124, 12, 22, K::Symbol, 0, 0, 0, 0, 0},
};

}  // namespace

// A linear scan over the rows returns a copy of the row. Characters without a row, such as digits
// and "^", give nullopt.
std::optional<GlyphPlacement> findGlyph(char c) {
  for (const GlyphPlacement& g : kGlyphs) {
    if (g.c == c) return g;
  }
  return std::nullopt;
}

// Characters not listed here, including every variable letter and all digits, weigh 0 and so add
// nothing to the width used for centring.
int fractionWeight(char c) {
  switch (c) {
    case 'T':
    case 'G':
      return 40;
    case 'L':
    case 'C':
    case 'R':
    case 'm':
    case 'K':
      return 25;
    case '!':
      return 12;
    case '*':
      return 18;
    default:
      return 0;
  }
}
