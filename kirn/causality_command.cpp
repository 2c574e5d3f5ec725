// kirn causality and --auto-causality.
#include "causality_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "causality.h"
#include "file_access.h"
#include "kie_file.h"

namespace kirn {

// The outcome text is built before the conflict check, so one text serves as the error or as the
// report. The model is changed by applyCausality only when no conflict was found.
bool autoCausality(BondGraphModel* model, std::string* report, std::string* err) {
  const CausalityResult result = assignCausality(*model, CausalityMode::AssignAll);
  const std::string text = describeCausality(*model, result);
  if (result.hasConflict()) {
    *err = "no causality can be assigned:\n" + text;
    return false;
  }
  applyCausality(*model, result);
  *report = text;
  return true;
}

int causalityCommand(const KirnOptions& o) {
  std::error_code ec;
  const std::string path = std::filesystem::absolute(o.model, ec).lexically_normal().string();
  DiskFileAccess disk;
  auto model = std::make_unique<BondGraphModel>();
  std::string err;
  if (!loadKieFile(disk, path, model.get(), &err)) {
    std::fprintf(stderr, "kirn: cannot read the model %s: %s\n", o.model.c_str(), err.c_str());
    return 2;
  }
  std::vector<int> kept;
  // Bonds are counted from 1 on the command line and handed on from 0: "--keep-strokes 3" on a
  // five-bond model keeps index 2, while 6 stops the command with status 2 before any stroke is
  // assigned.
  for (int number : o.keepBonds) {
    if (number < 1 || number > model->bondCount) {
      std::fprintf(stderr, "kirn: --keep-strokes names bond %d, the model has bonds 1 to %d\n",
                   number, model->bondCount);
      return 2;
    }
    kept.push_back(number - 1);
  }
  // With no bonds to keep, every stroke is assigned. Otherwise Complete mode gets the zero-based
  // list.
  const CausalityResult result = assignCausality(
      *model, kept.empty() ? CausalityMode::AssignAll : CausalityMode::Complete, kept);
  // The outcome is printed before the conflict check, so a conflict still shows what was found;
  // status 1 then comes without writing anything.
  std::printf("%s", describeCausality(*model, result).c_str());
  if (result.hasConflict()) return 1;
  if (o.writeTo.empty()) return 0;
  applyCausality(*model, result);
  const std::string out = std::filesystem::absolute(o.writeTo, ec).lexically_normal().string();
  // A failed save also gives status 1. On success the path is printed as it was given, not in its
  // absolute form.
  if (!saveKieFile(*model, disk, out, &err)) {
    std::fprintf(stderr, "kirn: cannot write %s: %s\n", o.writeTo.c_str(), err.c_str());
    return 1;
  }
  std::printf("%s\n", o.writeTo.c_str());
  return 0;
}

}  // namespace kirn
