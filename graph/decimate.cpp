// Decimation by pixel columns: first, lowest, highest and last point of each column.
#include "decimate.h"

#include <algorithm>
#include <cassert>

void decimate(const double* x, const double* y, std::size_t n, double x0, double x1, int pixels,
              std::vector<PlotPoint>* out) {
  out->clear();
  if (n == 0 || !(x1 > x0))
    return;
  pixels = std::max(pixels, 1);
  // [begin, end): the points inside the range and one neighbour beyond each end.
  std::size_t begin = std::lower_bound(x, x + n, x0) - x;
  std::size_t end = std::upper_bound(x, x + n, x1) - x;
  if (begin > 0)
    --begin;
  if (end < n)
    ++end;
  if (end - begin <= 4 * static_cast<std::size_t>(pixels)) {
    for (std::size_t i = begin; i < end; ++i)
      out->push_back({x[i], y[i]});
    return;
  }
  out->reserve(4 * pixels + 2);
  std::size_t i = begin;
  if (x[i] < x0)
    out->push_back({x[i], y[i]}), ++i;
  const double width = (x1 - x0) / pixels;
  for (int column = 1; column <= pixels && i < end; ++column) {
    // Column `column - 1` holds the points up to its right edge (the last column up to x1).
    double edge = column == pixels ? x1 : x0 + column * width;
    std::size_t stop = std::upper_bound(x + i, x + end, edge) - x;
    if (stop == i)
      continue;
    if (stop - i <= 4) {
      for (; i < stop; ++i)
        out->push_back({x[i], y[i]});
      continue;
    }
    std::size_t low = i, high = i;
    for (std::size_t k = i + 1; k < stop; ++k) {
      if (y[k] < y[low])
        low = k;
      if (y[k] > y[high])
        high = k;
    }
    std::size_t picks[4] = {i, std::min(low, high), std::max(low, high), stop - 1};
    std::size_t last = n;
    for (std::size_t k : picks) {
      if (k != last)
        out->push_back({x[k], y[k]});
      last = k;
    }
    i = stop;
  }
  for (; i < end; ++i)
    out->push_back({x[i], y[i]});
}

double valueAt(const double* x, const double* y, std::size_t n, double at) {
  assert(n > 0);
  std::size_t after = std::upper_bound(x, x + n, at) - x;
  if (after == 0)
    return y[0];
  if (after == n)
    return y[n - 1];
  std::size_t before = after - 1;
  double span = x[after] - x[before];
  if (!(span > 0))
    return y[before];
  double f = (at - x[before]) / span;
  return y[before] + f * (y[after] - y[before]);
}
