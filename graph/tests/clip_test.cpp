// Cutting lines to the plot's rectangle: what stays inside, where the line is split, and the
// points added on the edges.
#include <gtest/gtest.h>

#include <vector>

#include "clip.h"

namespace {

using Line = std::vector<PlotPoint>;

TEST(ClipLine, KeepsWhatIsInsideAndSplitsWhereTheLineLeaves) {
  // A square box from 0 to 10 on both axes.
  const ClipBox box{0, 10, 0, 10};
  struct Case {
    const char* what;
    Line line;
    std::vector<Line> parts;
  };
  // For example, in "through the top and back", (0,5) to (2,15) reaches y = 10 at x = 1, and
  // (2,15) to (4,5) returns at x = 3, so two parts are expected.
  const Case cases[] = {
      {"inside", {{1, 1}, {2, 5}, {3, 2}}, {{{1, 1}, {2, 5}, {3, 2}}}},
      {"through the top and back",
       {{0, 5}, {2, 15}, {4, 5}},
       {{{0, 5}, {1, 10}}, {{3, 10}, {4, 5}}}},
      {"far below, as after a zoom", {{5, -1883}, {6, -1000}}, {}},
      {"across the whole box", {{-5, 5}, {15, 5}}, {{{0, 5}, {10, 5}}}},
      {"the neighbour beyond each end", {{-1, 0}, {1, 2}, {11, 12}}, {{{0, 1}, {1, 2}, {9, 10}}}},
      {"along an edge", {{0, 0}, {10, 0}}, {{{0, 0}, {10, 0}}}},
      {"touching a corner only", {{-1, 1}, {1, -1}}, {}},
      {"one point", {{5, 5}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Line> parts = clipLine(c.line, box);
    // Stops this test on a wrong count, since the loops below index c.parts by the parts actually
    // returned.
    ASSERT_EQ(parts.size(), c.parts.size()) << c.what;
    // Points on the edges are computed, so they are compared within 1e-12; both sizes bound the
    // loop.
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t k = 0; k < parts[i].size() && k < c.parts[i].size(); ++k) {
        EXPECT_NEAR(parts[i][k].x, c.parts[i][k].x, 1e-12) << c.what << " part " << i;
        EXPECT_NEAR(parts[i][k].y, c.parts[i][k].y, 1e-12) << c.what << " part " << i;
      }
    // Sizes are checked apart from the points, so a part with an extra or missing point still
    // fails.
    for (std::size_t i = 0; i < parts.size(); ++i)
      EXPECT_EQ(parts[i].size(), c.parts[i].size()) << c.what << " part " << i;
  }
}

}  // namespace
