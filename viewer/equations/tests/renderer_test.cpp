#include "equation_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every drawing call as "g<id> x,y" or "p<char> x,y".
class RecordingSurface : public Surface {
 public:
  void drawGlyph(int id, int x, int y) override {
    calls.push_back("g" + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void printChar(char c, int x, int y) override {
    calls.push_back("p" + std::string(1, c) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  std::vector<std::string> calls;
};

struct RenderCase {
  const char* markup;
  int end;
  std::vector<std::string> calls;  // drawn at x = 30, y = line position = 100
};

}  // namespace

TEST(Renderer, PlacesGlyphsAndText) {
  const RenderCase cases[] = {
      // An integral-form equation.
      {"f2=R1E1t-R1C1$f2d",
       291,
       {"g122 30,120", "p2 40,126", "g113 57,127", "g106 82,120", "p1 98,126", "g102 108,120",
        "p1 123,126", "g117 133,118", "g115 158,128", "g106 176,120", "p1 192,126", "g101 202,120",
        "p1 217,126", "g120 226,109", "g122 241,120", "p2 251,126", "g123 268,120"}},
      // One dot over e for a first derivative.
      {"e2#1=R1",
       107,
       {"g121 30,124", "p2 41,126", "g127 34,118", "g113 56,127", "g106 81,120", "p1 97,126"}},
      // Two derivative digits: the second dot glyph moves further left.
      {"e2#12", 56, {"g121 30,124", "p2 41,126", "g127 34,118", "g128 31,118"}},
      // Fractions: numerator, denominator, then the bar; W = 37 and 52.
      {"%{!}{C1}",
       76,
       {"g124 42,107", "g101 36,141", "p1 51,147", "g132 30,128", "g132 42,128", "g132 54,128"}},
      {"%{T1}{G2}",
       88,
       {"g107 36,105", "p1 64,111", "g104 36,141", "p2 63,147", "g132 30,128", "g132 42,128",
        "g132 54,128", "g132 66,128"}},
      {"%{!}{C1}e2",
       102,
       {"g124 42,107", "g101 36,141", "p1 51,147", "g132 30,128", "g132 42,128", "g132 54,128",
        "g121 76,124", "p2 87,126"}},
      // Digits before the first letter print at the pen on the line.
      {"12", 46, {"p1 30,100", "p2 38,100"}},
      // Powers of T print at its power offset, all at one place.
      {"T1^23", 77, {"g107 30,120", "p1 58,126", "p2 63,109", "p3 63,109"}},
      // A power after a letter without a power offset prints right of that letter.
      {"C1^2", 57, {"g101 30,120", "p1 45,126", "p2 46,109"}},
      // Dots with no variable letter before them go over the pen.
      {"#1", 30, {"g127 30,118"}},
      // A blank ends a mode and draws nothing; unknown characters print as text.
      {"a b", 46, {"pa 30,100", "pb 38,100"}},
      {"@", 48, {"g133 30,122"}},
  };
  for (const RenderCase& c : cases) {
    RecordingSurface surface;
    EXPECT_EQ(renderString(surface, c.markup, 30, 100, 100), c.end) << c.markup;
    EXPECT_EQ(surface.calls, c.calls) << c.markup;
  }
}

TEST(Renderer, FractionsCentreOnTheLineNotThePen) {
  RecordingSurface surface;
  renderString(surface, "%{!}{C1}", 30, 500, 100);
  EXPECT_EQ(surface.calls[0], "g124 42,107");
  EXPECT_EQ(surface.calls[3], "g132 30,528");
}

TEST(Renderer, UnterminatedAndNestedMarkupIsSafe) {
  for (const char* markup :
       {"%", "%{", "%{C1", "%{C1}{", "%{%{%{%{%{%{%{%{%{%{%{C}}}}}}}}}}}", "#", "^"}) {
    RecordingSurface surface;
    renderString(surface, markup, 30, 100, 100);
  }
  RecordingSurface surface;
  EXPECT_EQ(renderString(surface, std::string(10000, '%') + "{", 0, 0, 0) > 0, true);
}

TEST(Layout, StacksDrawableLines) {
  RecordingSurface surface;
  CanvasExtent extent;
  layoutEquations({"f2=R1E1t", "", "D3=R1e2", "e2#1=R1"}, surface, &extent);
  EXPECT_EQ(extent.height, 20 + 2 * 70);
  EXPECT_EQ(surface.calls.front(), "g122 30,40");
  EXPECT_EQ(surface.calls[surface.calls.size() - 6], "g121 30,114");
  EXPECT_EQ(extent.width, 158);

  CanvasExtent empty;
  layoutEquations({"", "DX"}, surface, &empty);
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 20);

  // The width never shrinks.
  CanvasExtent wide{1000, 0};
  layoutEquations({"f2=R1E1t"}, surface, &wide);
  EXPECT_EQ(wide.width, 1000);
  EXPECT_EQ(wide.height, 90);
}
