// Arbitrary bytes read as a results file. Whatever reads must hold finite columns of equal
// length with times in order, plot and thin without fault, and export a file that reads back
// with the same rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plot.h"
#include "results_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RunResults run;
  std::string err;
  if (!parseResults(bytes, "fuzz.csv", &run, &err)) {
    if (err.rfind("fuzz.csv", 0) != 0)
      std::abort();
    return 0;
  }
  if (run.rows() == 0 || run.outputs() == 0 || run.columns.size() != run.labels.size())
    std::abort();
  for (const std::vector<double>& column : run.columns)
    if (column.size() != run.rows() ||
        !std::all_of(column.begin(), column.end(), [](double v) { return std::isfinite(v); }))
      std::abort();
  if (!std::is_sorted(run.columns[0].begin(), run.columns[0].end()))
    std::abort();

  run.path = "fuzz.csv";
  Plot plot;
  plot.addRun(run);
  plot.zoom(0.5, 0.3, 0.7);
  for (const Curve& curve : plot.curves())
    if (plot.points(curve, 7).size() > 4 * 7 + 2)
      std::abort();
  (void)plot.readout(plot.time().lo + plot.time().span() / 3, 0.5);
  plot.resetView();
  std::string csv;
  if (!plot.exportVisible(&csv, &err))
    std::abort();
  RunResults back;
  if (!parseResults(csv, "back.csv", &back, &err) || back.rows() != run.rows())
    std::abort();
  return 0;
}
