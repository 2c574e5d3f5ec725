// Geometry of mouse editing.
#include "edit_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.1415926;

bool isFree(const Element& e, int port) { return !e.portUsed[port]; }

}  // namespace

// Ports run clockwise from the middle of the left side: 0 left middle, 1 top left, 2 top middle, 3
// top right, 4 right middle, 5 bottom right, 6 bottom middle, and any other number the bottom left
// corner. Each anchor sits 5 units outside the box horizontally or 2 vertically.
Point portAnchorOf(const Element& e, int port) {
  const int w = e.width;
  const int h = e.height;
  switch (port) {
    case 0:
      return {e.left - 5, e.top + h / 2};
    case 1:
      return {e.left - 5, e.top - 2};
    case 2:
      return {e.left + w / 2, e.top - 2};
    case 3:
      return {e.right + 5, e.top - 2};
    case 4:
      return {e.right + 5, e.top + h / 2};
    case 5:
      return {e.right + 5, e.bottom + 2};
    case 6:
      return {e.left + w / 2, e.bottom + 2};
    default:
      return {e.left - 5, e.bottom + 2};
  }
}

// Returns a 45-degree sector, 0 to 7, numbered like the ports of portAnchorOf. For example,
// pointing along +x gives theta 0 and e = 7π/8, which takes four subtractions of π/4 to reach
// -π/8, so the result is 4, the right port. Angles within π/8 of ±π give 0.
int directionSector(Point from, Point to) {
  const double theta =
      std::atan2(static_cast<double>(to.y - from.y), static_cast<double>(to.x - from.x));
  if (theta < -7 * kPi / 8 || theta > 7 * kPi / 8) return 0;
  double e = theta + 7 * kPi / 8;
  int count = 0;
  while (e > 0 && count < 7) {
    e -= kPi / 4;
    ++count;
  }
  return count;
}

int findPortPair(const Element& tail, const Element& head, int start) {
  const bool upRight = head.top < tail.top && head.left > tail.left;
  const bool downLeft = head.top > tail.top && head.left < tail.left;
  const int step = (upRight || downLeft) ? -1 : 1;
  for (int i = 0; i < kPortCount; ++i) {
    // The double modulo keeps a negative step inside 0..7; for example, start 0 with step -1 tries
    // 0, 7, 6, and so on.
    const int p = ((start + step * i) % kPortCount + kPortCount) % kPortCount;
    // The pair must be free at both ends: port p on the tail and its opposite on the head.
    if (isFree(tail, p) && isFree(head, oppositePort(p))) return p;
  }
  return kNoPort;
}

// The rectangle reaches 4 units past each end along the bond and 8 units to either side. When tail
// equals head, atan2 gives 0 and the rectangle lies horizontal.
std::array<Point, 4> bondHitPolygon(Point tail, Point head) {
  const double theta =
      std::atan2(static_cast<double>(head.y - tail.y), static_cast<double>(head.x - tail.x));
  const double ux = std::cos(theta), uy = std::sin(theta);
  const double nx = -std::sin(theta), ny = std::cos(theta);
  auto at = [](Point base, double dx, double dy) {
    return Point{static_cast<int>(base.x + dx), static_cast<int>(base.y + dy)};
  };
  return {at(head, 4 * ux + 8 * nx, 4 * uy + 8 * ny), at(head, 4 * ux - 8 * nx, 4 * uy - 8 * ny),
          at(tail, -4 * ux - 8 * nx, -4 * uy - 8 * ny),
          at(tail, -4 * ux + 8 * nx, -4 * uy + 8 * ny)};
}

bool polygonContains(const std::array<Point, 4>& poly, Point p) {
  // Non-zero winding number; the points are far apart enough to count in 64 bits.
  int winding = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Point a = poly[i];
    const Point b = poly[(i + 1) % poly.size()];
    // A positive cross product means p lies left of edge a→b. A point exactly on an edge adds
    // nothing.
    const long long cross = static_cast<long long>(b.x - a.x) * (p.y - a.y) -
                            static_cast<long long>(p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) ++winding;
    } else if (b.y <= p.y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

void lineUp(Element& l, const Element& m, int anchorPort) {
  switch (anchorPort) {
    case 0:
    case 4:
      l.top = m.top;
      l.bottom = m.bottom;
      break;
    case 2:
    case 6:
      l.left = m.left + m.width / 2 - l.width / 2;
      l.right = l.left + l.width;
      break;
    // This keeps l's vertical position and slides it along a 45-degree diagonal from m's corner, 6
    // units further out. For example, with m.left 100, m.top 200 and l.bottom 180, l.right becomes
    // 74.
    case 1:
      l.right = m.left + l.bottom - m.top - 6;
      l.left = l.right - l.width;
      break;
    case 7:
      l.right = m.left + m.bottom - l.top - 6;
      l.left = l.right - l.width;
      break;
    case 5:
      l.left = m.right + l.top - m.bottom + 6;
      l.right = l.left + l.width;
      break;
    case 3:
      l.left = m.right + m.top - l.bottom + 6;
      l.right = l.left + l.width;
      break;
    default:
      break;
  }
  pushIntoDrawingArea(l);
}

// The element shifts without resizing. The bottom and right checks come after the top and left
// ones, so those edges win when the element does not fit.
void pushIntoDrawingArea(Element& e) {
  if (e.top < kAreaTop) {
    e.top = kAreaTop;
    e.bottom = e.top + e.height;
  }
  if (e.bottom > kAreaBottomLimit) {
    e.bottom = kAreaBottom;
    e.top = kAreaBottom - e.height;
  }
  if (e.left < 0) {
    e.left = 0;
    e.right = e.width;
  }
  if (e.right > kAreaRight) {
    e.right = kAreaRight;
    e.left = kAreaRight - e.width;
  }
}
