// Arbitrary bytes read as a workbench model file. Whatever loads must save, load again and save
// the same bytes, and the rest of the workbench must take it: the model description writer, the
// checks, and deleting its first element and last bond.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kie_file.h"
#include "model_checks.h"
#include "model_description_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto model = std::make_unique<BondGraphModel>();
  static auto again = std::make_unique<BondGraphModel>();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string err;
  if (!loadKie(bytes, model.get(), &err)) return 0;
  std::string saved;
  if (!saveKie(*model, &saved, &err)) std::abort();
  if (!loadKie(saved, again.get(), &err)) std::abort();
  std::string savedAgain;
  if (!saveKie(*again, &savedAgain, &err) || savedAgain != saved) std::abort();

  std::string kir;
  (void)modelDescriptionText(*model, CompilerType::C, &kir, &err);
  std::vector<int> marked;
  std::string message;
  checkJunctions(*model, &marked);
  checkVariables(*model, &message);
  checkEquations(*model, &message);
  checkConnections(*model, &message);
  if (model->bondCount > 0) model->deleteBond(model->bondCount - 1);
  if (model->elementCount > 0) model->deleteElement(0);
  model->markStaleFeedback();
  if (!saveKie(*model, &saved, &err) || !loadKie(saved, again.get(), &err)) std::abort();
  return 0;
}
