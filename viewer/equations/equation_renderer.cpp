// The string renderer and the layout pass.
#include "equation_renderer.h"

#include <algorithm>

#include "glyph_table.h"

namespace {

// Sum of fractionWeight over the characters; fraction() centres each part and sizes the bar by
// this sum.
int fractionWidth(std::string_view text) {
  int width = 0;
  for (char c : text) width += fractionWeight(c);
  return width;
}

// The text from `start` up to the next "}" (or the end).
std::string_view braced(std::string_view s, size_t start) {
  if (start >= s.size()) return {};
  std::string_view rest = s.substr(start);
  return rest.substr(0, rest.find('}'));
}

class Renderer {
 public:
  Renderer(Surface& surface, int x, int y, int linePosition, int nesting)
      : surface_(surface),
        penX_(x),
        penY_(y),
        linePosition_(linePosition),
        nesting_(nesting),
        tempBMP_X(x) {}

  // Draws the markup left to right and returns the pen x after the last character; a fraction
  // consumes its whole %{num}{den} block and clears power and derivative mode.
  int render(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
      if (s[i] == '%') {
        i = fraction(s, i);
        power_ = derivative_ = false;
        continue;
      }
      step(s[i]);
      ++i;
    }
    return penX_;
  }

 private:
  // A glyph ends power and derivative mode, ^ and # switch mode without drawing, and a blank
  // outside derivative mode ends power mode without moving the pen; power characters go through
  // printPower and move the pen 3, text moves it 8.
  void step(char c) {
    bool drawGlyph = false;
    bool printAsText = true;
    int dots = 0;
    std::optional<GlyphPlacement> g = findGlyph(c);
    if (g) {
      enterGlyph(*g);
      drawGlyph = true;
      power_ = derivative_ = false;
    } else if (c == '^') {
      power_ = true;
      derivative_ = printAsText = false;
    } else if (c == '#') {
      derivative_ = true;
      power_ = printAsText = false;
    } else if (c == ' ' && !derivative_) {
      power_ = printAsText = false;
    } else if (derivative_ && c >= '1' && c <= '4') {
      // Digits 1 to 4 after # pick a dots glyph and shift the dots left cumulatively, since
      // diffOffset_X is reset only by the next variable glyph.
      dots = kDotsGlyph[c - '1'];
      diffOffset_X -= kDotsShift[c - '1'];
    }

    if (drawGlyph) {
      surface_.drawGlyph(g->glyph, penX_, penY_ + g->offsetY);
      penX_ += g->advance;
    } else if (power_ && c != '^') {
      printPower(c);
      penX_ += 3;
    } else if (derivative_ && c != '#' && dots != 0) {
      drawDots(dots);
    } else if (printAsText) {
      surface_.printChar(c, penX_ + subscriptX_, penY_ + subscriptY_);
      penX_ += 8;
    }
  }

  // Symbol glyphs leave the letter state alone; any other glyph sets the subscript offset for
  // later text and lastLetterEnd_ to its right edge, and Variable or Modulus glyphs also anchor
  // dots or powers at tempBMP_X.
  void enterGlyph(const GlyphPlacement& g) {
    if (g.kind == GlyphKind::Symbol) return;
    subscriptX_ = g.subscriptX;
    subscriptY_ = kSubscriptY;
    lastLetterEnd_ = penX_ + g.advance;
    lastLetterSetsPower_ = g.kind == GlyphKind::Modulus;
    haveLetter_ = true;
    if (g.kind == GlyphKind::Variable) {
      diffOffset_X = g.diffOffsetX;
      diffOffset_Y = g.diffOffsetY;
      haveVariable_ = true;
      tempBMP_X = penX_;
    }
    if (g.kind == GlyphKind::Modulus) {
      powerOffset_X = g.powerOffsetX;
      powerOffset_Y = g.powerOffsetY;
      tempBMP_X = penX_;
    }
  }

  // A power after T or G prints at that glyph's power offset. After any other letter it
  // prints just right of that letter at the same height; with no letter, at the pen.
  void printPower(char c) {
    if (lastLetterSetsPower_) {
      surface_.printChar(c, tempBMP_X + powerOffset_X, penY_ + powerOffset_Y);
    } else {
      surface_.printChar(c, haveLetter_ ? lastLetterEnd_ : penX_, penY_ + kPowerY);
    }
  }

  // Dots go over the last variable letter; with none before them in the string, over the pen.
  void drawDots(int glyph) {
    if (haveVariable_) {
      surface_.drawGlyph(glyph, tempBMP_X + diffOffset_X, penY_ + diffOffset_Y);
    } else {
      surface_.drawGlyph(glyph, penX_ + diffOffset_X, penY_ + kDotsY);
    }
  }

  // "%{num}{den}" at index i; returns the index after the closing "}".
  size_t fraction(std::string_view s, size_t i) {
    // Markup at i is %{num}{den}, each part running to its first }; for %{ab}{c} at i = 0 the
    // numerator starts at 2, the denominator at 4 + 2 = 6, and the return is 0 + 5 + 2 + 1 = 8.
    std::string_view num = braced(s, i + 2);
    std::string_view den = braced(s, i + 4 + num.size());
    int numWidth = fractionWidth(num);
    int denWidth = fractionWidth(den);
    int width = std::max(numWidth, denWidth) + kFractionBarWidth;
    // Nested renderers draw the parts at fixed heights around linePosition_, not penY_, and their
    // pens leave this one unmoved; past kMaxFractionNesting only the bar is drawn.
    if (nesting_ < kMaxFractionNesting) {
      Renderer(surface_, penX_ + (width - numWidth) / 2, linePosition_ - 15, linePosition_,
               nesting_ + 1)
          .render(num);
      Renderer(surface_, penX_ + (width - denWidth) / 2, linePosition_ + 21, linePosition_,
               nesting_ + 1)
          .render(den);
    }
    // The bar is width / kFractionBarWidth glyphs, followed by a gap of 10.
    for (int bar = 0; bar < width / kFractionBarWidth; ++bar) {
      surface_.drawGlyph(kFractionBarGlyph, penX_, penY_ + 28);
      penX_ += kFractionBarWidth;
    }
    penX_ += 10;
    return i + 5 + num.size() + den.size();
  }

  static constexpr int kPowerY = 9;
  static constexpr int kDotsY = 18;

  Surface& surface_;
  int penX_;
  int penY_;
  int linePosition_;
  int nesting_;
  int subscriptX_ = 0;
  int subscriptY_ = 0;
  int tempBMP_X;
  int diffOffset_X = 0;
  int diffOffset_Y = 0;
  int powerOffset_X = 0;
  int powerOffset_Y = 0;
  bool power_ = false;
  bool derivative_ = false;
  bool haveVariable_ = false;
  bool haveLetter_ = false;
  bool lastLetterSetsPower_ = false;
  int lastLetterEnd_ = 0;
};

}  // namespace

int renderString(Surface& surface, std::string_view markup, int x, int y, int linePosition) {
  return Renderer(surface, x, y, linePosition, 0).render(markup);
}

// Each non-empty string without a D gets its own line, kLineHeight below the previous one, used as
// both y and line position; width only grows to the farthest end x, and height is the y after the
// last line.
void layoutEquations(const std::vector<std::string>& displayStrings, Surface& surface,
                     CanvasExtent* extent) {
  int line = kFirstLine;
  for (const std::string& s : displayStrings) {
    if (s.empty() || s.find('D') != std::string::npos) continue;
    int end = renderString(surface, s, kLeftMargin, line, line);
    extent->width = std::max(extent->width, end);
    line += kLineHeight;
  }
  extent->height = line;
}
