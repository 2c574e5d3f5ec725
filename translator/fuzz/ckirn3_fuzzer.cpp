// The whole ckirn3 run on an in-memory folder whose "temp.KIR" is the fuzzer's input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ckirn3_run.h"
#include "folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kirn::MemoryFolder folder;
  folder.files["temp.KIR"] = std::string(reinterpret_cast<const char*>(data), size);
  std::string console;
  int status = kirn::runCkirn3(folder, &console);
  if (status != 0 && status != 1) __builtin_trap();
  if (status == 0 && !folder.files.count("temp.c")) __builtin_trap();
  return 0;
}
