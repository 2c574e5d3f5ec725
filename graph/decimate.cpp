// Decimation by pixel columns: first, lowest, highest and last point of each column.
#include "decimate.h"

#include <algorithm>
#include <cassert>

BlockExtremes blockExtremes(const double* y, std::size_t n) {
  assert(n < (std::size_t{1} << 32));
  using Block = BlockExtremes::Block;
  constexpr std::size_t B = BlockExtremes::kBlock, F = BlockExtremes::kFanOut;
  BlockExtremes blocks;
  std::vector<Block> finest;
  finest.reserve(n / B);
  for (std::size_t start = 0; start + B <= n; start += B) {
    std::size_t low = start, high = start;
    for (std::size_t k = start + 1; k < start + B; ++k) {
      if (y[k] < y[low])
        low = k;
      if (y[k] > y[high])
        high = k;
    }
    finest.push_back(
        {y[low], y[high], static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high)});
  }
  blocks.levels.push_back(std::move(finest));
  while (blocks.levels.back().size() >= F) {
    const std::vector<Block>& below = blocks.levels.back();
    std::vector<Block> level;
    level.reserve(below.size() / F);
    for (std::size_t start = 0; start + F <= below.size(); start += F) {
      Block merged = below[start];
      for (std::size_t b = start + 1; b < start + F; ++b) {
        if (below[b].low < merged.low)
          merged.low = below[b].low, merged.lowAt = below[b].lowAt;
        if (below[b].high > merged.high)
          merged.high = below[b].high, merged.highAt = below[b].highAt;
      }
      level.push_back(merged);
    }
    blocks.levels.push_back(std::move(level));
  }
  return blocks;
}

namespace {

/// The first lowest and first highest point of y[from .. to), from < to.
void extremes(const double* y, std::size_t from, std::size_t to, const BlockExtremes* blocks,
              std::size_t* low, std::size_t* high) {
  *low = *high = from;
  double lowest = y[from], highest = y[from];
  constexpr std::size_t B = BlockExtremes::kBlock, F = BlockExtremes::kFanOut;
  std::size_t k = from + 1;
  // Visited in order, points and blocks keep the first extremes: a block is taken whole when
  // it starts at k and ends by `to`, the largest such one of the levels.
  const std::size_t levels = blocks ? blocks->levels.size() : 0;
  while (k < to) {
    if (levels == 0 || k % B != 0 || k + B > to || k / B >= blocks->levels[0].size()) {
      if (y[k] < lowest)
        lowest = y[k], *low = k;
      if (y[k] > highest)
        highest = y[k], *high = k;
      ++k;
      continue;
    }
    std::size_t level = 0, size = B;
    while (level + 1 < levels && k % (size * F) == 0 && k + size * F <= to)
      ++level, size *= F;
    const BlockExtremes::Block& block = blocks->levels[level][k / size];
    if (block.low < lowest)
      lowest = block.low, *low = block.lowAt;
    if (block.high > highest)
      highest = block.high, *high = block.highAt;
    k += size;
  }
}

/// The first place in [from, end) whose x is beyond `edge` (end when there is none), looked
/// for first near `guess`: columns of evenly spaced times hold about as many points each.
std::size_t firstBeyond(const double* x, std::size_t from, std::size_t end, double edge,
                        std::size_t guess) {
  guess = std::clamp(guess, from, end);
  std::size_t lo, hi;  // the place lies in [lo, hi], found by steps that double from the guess
  if (guess == end || x[guess] > edge) {
    hi = guess;
    std::size_t step = 1;
    for (; hi - from > step && x[hi - step] > edge; step *= 2)
      hi -= step;
    lo = hi - from > step ? hi - step : from;
  } else {
    lo = guess;  // x[lo] is not beyond the edge
    std::size_t step = 1;
    for (; end - lo > step && !(x[lo + step] > edge); step *= 2)
      lo += step;
    hi = end - lo > step ? lo + step : end;
  }
  return static_cast<std::size_t>(std::upper_bound(x + lo, x + hi, edge) - x);
}

}  // namespace

void decimate(const double* x, const double* y, std::size_t n, double x0, double x1, int pixels,
              const BlockExtremes* blocks, std::vector<PlotPoint>* out) {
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
  std::size_t perColumn = (end - begin) / pixels;  // points in the column before
  for (int column = 1; column <= pixels && i < end; ++column) {
    // Column `column - 1` holds the points up to its right edge (the last column up to x1).
    double edge = column == pixels ? x1 : x0 + column * width;
    std::size_t stop = firstBeyond(x, i, end, edge, i + perColumn);
    perColumn = stop - i;
    if (stop == i)
      continue;
    if (stop - i <= 4) {
      for (; i < stop; ++i)
        out->push_back({x[i], y[i]});
      continue;
    }
    std::size_t low, high;
    extremes(y, i, stop, blocks, &low, &high);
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
