// Cutting a drawn line to the plot's rectangle, for pictures whose format draws beyond it.
#pragma once

#include <vector>

#include "decimate.h"

struct ClipBox {
  double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
};

/// The parts of the line through `points` that lie inside `box` (edges included), each a line
/// of its own: where the line leaves the box and comes back, it is split. Points where it
/// crosses an edge are added on the edge. A part that is a single point is dropped.
std::vector<std::vector<PlotPoint>> clipLine(const std::vector<PlotPoint>& points,
                                             const ClipBox& box);
