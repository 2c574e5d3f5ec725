// Decimation by pixel columns: first, lowest, highest and last point of each column.
#include "decimate.h"

#include <algorithm>
#include <cassert>

BlockExtremes blockExtremes(const double* y, std::size_t n) {
  assert(n < (std::size_t{1} << 32));
  constexpr std::size_t B = BlockExtremes::kBlock;
  BlockExtremes blocks;
  for (std::size_t start = 0; start + B <= n; start += B) {
    std::size_t low = start, high = start;
    for (std::size_t k = start + 1; k < start + B; ++k) {
      if (y[k] < y[low])
        low = k;
      if (y[k] > y[high])
        high = k;
    }
    blocks.low.push_back(static_cast<std::uint32_t>(low));
    blocks.high.push_back(static_cast<std::uint32_t>(high));
  }
  for (std::size_t start = 0; start + B <= blocks.low.size(); start += B) {
    std::uint32_t low = blocks.low[start], high = blocks.high[start];
    for (std::size_t b = start + 1; b < start + B; ++b) {
      if (y[blocks.low[b]] < y[low])
        low = blocks.low[b];
      if (y[blocks.high[b]] > y[high])
        high = blocks.high[b];
    }
    blocks.coarseLow.push_back(low);
    blocks.coarseHigh.push_back(high);
  }
  return blocks;
}

namespace {

/// The first lowest and first highest point of y[from .. to), from < to.
void extremes(const double* y, std::size_t from, std::size_t to, const BlockExtremes* blocks,
              std::size_t* low, std::size_t* high) {
  *low = *high = from;
  auto visit = [&](std::size_t k) {
    if (y[k] < y[*low])
      *low = k;
    if (y[k] > y[*high])
      *high = k;
  };
  constexpr std::size_t B = BlockExtremes::kBlock;
  std::size_t k = from + 1;
  if (blocks) {
    // Blocks [first, last) lie wholly inside; visited in order, they keep the first extremes,
    // and so do the coarse blocks [coarseFirst, coarseLast) among them.
    std::size_t first = (from + B - 1) / B, last = std::min(to / B, blocks->low.size());
    if (first < last) {
      for (; k < first * B; ++k)
        visit(k);
      auto visitBlocks = [&](std::size_t from, std::size_t to) {
        for (std::size_t b = from; b < to; ++b) {
          visit(blocks->low[b]);
          visit(blocks->high[b]);
        }
      };
      std::size_t coarseFirst = (first + B - 1) / B;
      std::size_t coarseLast = std::min(last / B, blocks->coarseLow.size());
      if (coarseFirst < coarseLast) {
        visitBlocks(first, coarseFirst * B);
        for (std::size_t c = coarseFirst; c < coarseLast; ++c) {
          visit(blocks->coarseLow[c]);
          visit(blocks->coarseHigh[c]);
        }
        visitBlocks(coarseLast * B, last);
      } else {
        visitBlocks(first, last);
      }
      k = last * B;
    }
  }
  for (; k < to; ++k)
    visit(k);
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
