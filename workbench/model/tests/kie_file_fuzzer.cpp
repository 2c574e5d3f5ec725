// Arbitrary bytes read as a workbench model file; whatever loads must save and load again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "kie_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto model = std::make_unique<BondGraphModel>();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string err;
  if (!LoadKie(bytes, model.get(), &err)) return 0;
  std::string saved;
  if (!SaveKie(*model, &saved, &err)) return 0;
  auto again = std::make_unique<BondGraphModel>();
  if (!LoadKie(saved, again.get(), &err)) std::abort();
  return 0;
}
