// Line clipping by Liang and Barsky, segment by segment, joining the parts that touch.
#include "clip.h"

#include <algorithm>

namespace {

/// Cut the segment a..b to the box; false when nothing of it lies inside.
bool clipSegment(PlotPoint* a, PlotPoint* b, const ClipBox& box) {
  const double dx = b->x - a->x, dy = b->y - a->y;
  double t0 = 0, t1 = 1;
  // Each pair: the step towards the edge, and how far inside the start is.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a->x - box.x0, box.x1 - a->x, a->y - box.y0, box.y1 - a->y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0)
        return false;  // parallel to the edge and outside it
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1)
      return false;
  }
  const PlotPoint start = *a;
  auto at = [&](double t) {
    // The ends themselves stay exact; points on an edge lie exactly on it.
    PlotPoint p{start.x + t * dx, start.y + t * dy};
    p.x = std::clamp(p.x, box.x0, box.x1);
    p.y = std::clamp(p.y, box.y0, box.y1);
    return p;
  };
  if (t1 < 1)
    *b = at(t1);
  if (t0 > 0)
    *a = at(t0);
  return true;
}

}  // namespace

std::vector<std::vector<PlotPoint>> clipLine(const std::vector<PlotPoint>& points,
                                             const ClipBox& box) {
  std::vector<std::vector<PlotPoint>> parts;
  std::vector<PlotPoint> part;
  auto finish = [&] {
    if (part.size() > 1)
      parts.push_back(std::move(part));
    part.clear();
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    PlotPoint a = points[i - 1], b = points[i];
    // A segment that only touches a corner leaves nothing to draw.
    if (!clipSegment(&a, &b, box) || (a == b && !(points[i - 1] == points[i]))) {
      finish();
      continue;
    }
    if (part.empty() || !(part.back() == a)) {
      finish();
      part.push_back(a);
    }
    part.push_back(b);
    if (!(b == points[i]))
      finish();  // it left the box here
  }
  finish();
  return parts;
}
