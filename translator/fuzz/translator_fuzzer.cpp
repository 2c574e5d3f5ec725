// Both translators, ckirn3 and fkirn, each on an in-memory folder whose "temp.KIR" is the
// fuzzer's input: the same bytes go through the C reading rules and the fixed-column Fortran ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ckirn3_run.h"
#include "fkirn_run.h"
#include "file_access.h"

namespace {

// Runs one translator; a complete run must leave its source, a stopped one status 1.
void translate(const std::string& model, int (*run)(FileAccess&, std::string*),
               const char* source) {
  MemoryFileAccess folder;
  folder.files["temp.KIR"] = model;
  std::string console;
  int status = run(folder, &console);
  if (status != 0 && status != 1) __builtin_trap();
  if (status == 0 && !folder.files.count(source)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string model(reinterpret_cast<const char*>(data), size);
  translate(model, kirn::runCkirn3, "temp.c");
  translate(model, kirn::runFkirn, "temp.f");
  return 0;
}
