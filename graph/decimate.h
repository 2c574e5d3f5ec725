// Thinning a curve to what a plot of a given width in pixels can show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PlotPoint {
  double x = 0;
  double y = 0;
  bool operator==(const PlotPoint&) const = default;
};

/// The lowest and highest point of each block of kBlock points of a curve (the first of equal
/// ones), and of each run of kFanOut such blocks, and so on up, so that the extremes of a long
/// stretch are found without visiting every point: a pixel column of ten million points
/// visits a few dozen blocks. Each block keeps its extremes' values beside their places, so
/// that visiting it reads no point of the curve.
struct BlockExtremes {
  static constexpr std::size_t kBlock = 64;  ///< points in a block of the finest level
  static constexpr std::size_t kFanOut = 8;  ///< blocks of one level in a block of the next
  struct Block {
    double low = 0, high = 0;
    std::uint32_t lowAt = 0, highAt = 0;
  };
  /// levels[k][b]: the extremes of points [b s, b s + s), s = kBlock kFanOut^k; whole blocks only.
  std::vector<std::vector<Block>> levels;
};

/// The block extremes of y[0 .. n); n must be below 2^32.
BlockExtremes blockExtremes(const double* y, std::size_t n);

/// The points of the curve (x[i], y[i]), x never decreasing, needed to draw it between x0 and
/// x1 on `pixels` columns. The neighbour just outside each end is kept, so the line reaches the
/// plot's edges. When the range holds more than four points per column, each column keeps only
/// its first, lowest, highest and last point (in the order of x), so the drawn line covers
/// exactly the pixels the full curve would; otherwise every point is kept. `out` is replaced.
/// `blocks`, the curve's block extremes or null, only makes it faster.
void decimate(const double* x, const double* y, std::size_t n, double x0, double x1, int pixels,
              const BlockExtremes* blocks, std::vector<PlotPoint>* out);

/// The curve's value at x, interpolated between neighbouring points and held constant beyond
/// its ends. n must be at least 1.
double valueAt(const double* x, const double* y, std::size_t n, double at);
