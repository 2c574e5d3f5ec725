// Times the whole ckirn3 run on the largest model the limits allow, in memory, and reports the
// process's peak memory. With a folder argument it also writes the model there as "temp.KIR".
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ckirn3_run.h"
#include "file_access.h"
#include "largest_model.h"

int main(int argc, char** argv) {
  std::string model = kirn::bench::largestModel();
  if (argc > 1) {
    DiskFileAccess out(argv[1]);
    if (!out.writeFile("temp.KIR", model)) {
      std::fprintf(stderr, "cannot write %s/temp.KIR\n", argv[1]);
      return 1;
    }
  }
  constexpr int kRuns = 200;
  std::vector<double> ms;
  std::string console;
  MemoryFileAccess folder;
  for (int i = 0; i < kRuns; ++i) {
    folder.files.clear();
    folder.files["temp.KIR"] = model;
    auto start = std::chrono::steady_clock::now();
    int status = kirn::runCkirn3(folder, &console);
    auto end = std::chrono::steady_clock::now();
    if (status != 0) {
      std::fprintf(stderr, "translation failed:\n%s\n", console.c_str());
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("model: %zu bytes; temp.c %zu bytes, temp.PAR %zu bytes, listing %zu bytes\n",
              model.size(), folder.files["temp.c"].size(), folder.files["temp.PAR"].size(),
              console.size());
  std::printf("translate time over %d runs: min %.3f ms, median %.3f ms, max %.3f ms\n", kRuns,
              ms.front(), ms[ms.size() / 2], ms.back());
  std::printf("peak memory of the process: %.1f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
