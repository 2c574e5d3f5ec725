// Pointer directions, port search, bond hit areas and the line-up.
#include "edit_geometry.h"

#include <gtest/gtest.h>

namespace {

Element box(int left, int top, int width) {
  Element e;
  e.left = left;
  e.top = top;
  e.width = width;
  e.height = 30;
  e.right = left + width;
  e.bottom = top + 30;
  return e;
}

TEST(EditGeometry, PortAnchorsAroundTheBox) {
  const Element e = box(100, 200, 45);
  // The expected anchors start at the left middle (x = left - 5, y = top + 15) and go clockwise:
  // ports 1 to 3 lie 2 above the top, port 4 at the right middle, and ports 5 to 7 lie 2 below the
  // bottom; the middle x is 100 + 45/2 = 122 with integer division.
  const Point expected[8] = {{95, 215},  {95, 198},  {122, 198}, {150, 198},
                             {150, 215}, {150, 232}, {122, 232}, {95, 232}};
  for (int p = 0; p < 8; ++p) EXPECT_EQ(portAnchorOf(e, p), expected[p]) << p;
}

TEST(EditGeometry, DirectionSectorFacesThePort) {
  const Point o{100, 100};
  struct Case {
    Point to;
    int sector;
  };
  // Sector 0 faces left and the numbers run clockwise. Targets one unit off the horizontal (y 99
  // and 101) still give sector 0, and a target equal to the origin gives 4.
  const Case cases[] = {{{0, 100}, 0},   {{0, 0}, 1},     {{100, 0}, 2},   {{200, 0}, 3},
                        {{200, 100}, 4}, {{200, 200}, 5}, {{100, 200}, 6}, {{0, 200}, 7},
                        {{0, 99}, 0},    {{0, 101}, 0},   {{100, 100}, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(directionSector(o, c.to), c.sector) << c.to.x << "," << c.to.y;
  }
}

TEST(EditGeometry, FindPortPairTurnsByTheHeadPosition) {
  Element tail = box(100, 100, 15);
  Element head = box(300, 100, 30);  // same row: clockwise
  EXPECT_EQ(findPortPair(tail, head, 4), 4);
  tail.portUsed[4] = true;
  // With the tail's port 4 taken and the head on the same row, the search moves clockwise to 5.
  EXPECT_EQ(findPortPair(tail, head, 4), 5);
  head.portUsed[1] = true;  // opposite of 5
  // Port 5 now pairs with head port 1, which is taken, so port 5 is refused and the search goes on
  // to 6.
  EXPECT_EQ(findPortPair(tail, head, 4), 6);

  Element upRight = box(300, 50, 30);  // head above and right: counter-clockwise
  // Tail port 4 is still marked as used here, so a counter-clockwise search gives 3 and a
  // clockwise one gives 5.
  EXPECT_EQ(findPortPair(tail, upRight, 4), 3);
  Element downLeft = box(20, 300, 30);
  EXPECT_EQ(findPortPair(tail, downLeft, 4), 3);
  Element downRight = box(300, 300, 30);
  EXPECT_EQ(findPortPair(tail, downRight, 4), 5);
}

TEST(EditGeometry, FindPortPairWithAllPortsTaken) {
  Element tail = box(100, 100, 15);
  tail.portUsed.fill(true);
  // A full tail gives kNoPort, and so does a full head even while every tail port is free.
  EXPECT_EQ(findPortPair(tail, box(300, 100, 30), 4), kNoPort);
  Element free = box(100, 100, 15);
  Element full = box(300, 100, 15);
  full.portUsed.fill(true);
  EXPECT_EQ(findPortPair(free, full, 0), kNoPort);
}

TEST(EditGeometry, HitPolygonIsAStripAroundTheBond) {
  const auto poly = bondHitPolygon({100, 100}, {200, 100});
  // The strip reaches 4 past each end and 8 to either side (204 = 200 + 4, 92 = 100 - 8); the
  // corners start at the head end.
  const Point expected[4] = {{204, 108}, {204, 92}, {96, 92}, {96, 108}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(poly[k], expected[k]) << k;
  EXPECT_TRUE(polygonContains(poly, {150, 100}));
  EXPECT_TRUE(polygonContains(poly, {202, 105}));
  EXPECT_FALSE(polygonContains(poly, {150, 110}));
  EXPECT_FALSE(polygonContains(poly, {210, 100}));

  const auto diagonal = bondHitPolygon({0, 0}, {100, 100});
  EXPECT_TRUE(polygonContains(diagonal, {50, 50}));
  // (55, 48) lies 7/√2 ≈ 4.9 from the diagonal and is inside; (60, 40) lies 20/√2 ≈ 14.1 away and
  // is outside.
  EXPECT_TRUE(polygonContains(diagonal, {55, 48}));
  EXPECT_FALSE(polygonContains(diagonal, {60, 40}));
}

TEST(EditGeometry, LineUpThroughEachPort) {
  const Element m = box(400, 300, 15);  // right 415, bottom 330
  struct Case {
    int port;
    int left, top;
  };
  // L starts as a C box at (100, 100).
  const Case cases[] = {
      {0, 100, 300},
      {4, 100, 300},
      {2, 400 + 7 - 15, 100},
      {6, 400 + 7 - 15, 100},
      {1, 400 + 130 - 300 - 6 - 30, 100},  // right = M.left + L.bottom - M.top - 6
      {7, 400 + 330 - 100 - 6 - 30, 100},  // right = M.left + M.bottom - L.top - 6
      {5, 415 + 100 - 330 + 6, 100},       // left = M.right + L.top - M.bottom + 6
      {3, 415 + 300 - 130 + 6, 100},       // left = M.right + M.top - L.bottom + 6
  };
  for (const Case& c : cases) {
    // Each port starts from a fresh box, so one case's move cannot change the next.
    Element l = box(100, 100, 30);
    lineUp(l, m, c.port);
    EXPECT_EQ(l.left, c.left) << c.port;
    EXPECT_EQ(l.top, c.top) << c.port;
    EXPECT_EQ(l.right, l.left + 30);
    EXPECT_EQ(l.bottom, l.top + 30);
  }
}

TEST(EditGeometry, PushBackIntoTheDrawingArea) {
  struct Case {
    int left, top;
    int wantLeft, wantTop;
  };
  // Left -10 goes to 0 and a right edge of 1520 is pulled back to 1500. Top 10 rises to 30, tops
  // 971 and 975 both end at 1000, and 970 stays where it is.
  const Case cases[] = {{-10, 10, 0, 30},      {1490, 500, 1470, 500}, {100, 971, 100, 1000},
                        {100, 975, 100, 1000}, {100, 970, 100, 970},   {-5, 2000, 0, 1000}};
  for (const Case& c : cases) {
    Element e = box(c.left, c.top, 30);
    pushIntoDrawingArea(e);
    EXPECT_EQ(e.left, c.wantLeft) << c.left << "," << c.top;
    EXPECT_EQ(e.top, c.wantTop) << c.left << "," << c.top;
    // Pushing shifts the box without resizing it.
    EXPECT_EQ(e.right - e.left, 30);
    EXPECT_EQ(e.bottom - e.top, 30);
  }
}

}  // namespace
