// One run of the Fortran model translator: read, build tables, solve, write as the stages go.
#include "fkirn_run.h"

#include <optional>

#include "fortran_dialect.h"
#include "fortran_emitter.h"
#include "fortran_fields.h"
#include "stages.h"
#include "text.h"
#include "translation.h"

namespace kirn {
namespace {

class Fkirn {
 public:
  explicit Fkirn(FileAccess& folder) : folder_(folder) {}

  int run(std::string* console) {
    bool complete = translate();
    *console = startup_.text() + (t_ ? t_->console.text() : std::string());
    return complete ? 0 : 1;
  }

 private:
  bool translate() {
    startup_.print(" process1\n");
    startup_.print("** INPUT FILE NAME SUCH AS: B:\\TEST1.KIR **\n");
    std::string inputName = "temp.KIR";
    base_ = inputName.substr(0, findText(inputName, ".KIR"));
    if (!folder_.readFile(inputName, &model_)) {
      startup_.print("** INPUT DATA FILE:%s\n", padRight(inputName, 50).c_str());
      startup_.print("** DOES NOT EXIST. CHECK FILE NAME! **\n");
      // Every other run replaces the source; without a model an earlier one must not remain
      // to be compiled as if it were this run's.
      folder_.removeFile(base_ + ".f");
      return false;
    }
    // Created or replaced at start, in this order.
    for (const std::string& name :
         {base_ + ".f", base_ + ".PAR", std::string("Rfile"), std::string("sub.bat")}) {
      if (!create(name, "")) return false;
    }
    if (!create("Rfile", base_ + "\n")) return false;
    t_.emplace(model_, emitter_, dialect_);
    bool ok = stages();
    return save(ok) && ok;
  }

  bool create(const std::string& name, const std::string& contents) {
    if (folder_.writeFile(name, contents)) return true;
    (t_ ? t_->console : startup_).print(" *** FILE NOT OPEN: %s ***\n", name.c_str());
    return false;
  }

  // The header line (72 columns) is line 1; there is no counting pass.
  bool stages() {
    Translation& t = *t_;
    std::string_view line;
    std::string_view header = t.reader.next(&line) ? columns(line, 0, kFortranLine) : "";
    if (!dialect_.withinColumn72(t, line)) return false;
    bool ok = runStages(t, header, [&] {
      sysvarOpened_ = true;
      return create("sysvar.txt", "");
    });
    if (ok) writeBatch();
    return ok;
  }

  // "sub.bat": a compile line, the base name read back from "Rfile" and the deletion of "Rfile".
  void writeBatch() {
    std::string rfile;
    folder_.readFile("Rfile", &rfile);
    std::string_view first = columns(std::string_view(rfile).substr(0, rfile.find('\n')), 0, 50);
    std::string base(first.substr(0, lengthToBlank(first)));
    batch_ = "f90 " + base + ".f kir.for\n" + base + "\ndel Rfile\n";
  }

  // What the stages wrote; also after a stop, except the source: a stop after FUNC and FU would
  // leave one that compiles, and the run would take it for this model's.
  bool save(bool complete) {
    bool ok = complete && create(base_ + ".f", emitter_.source);
    if (!ok) folder_.removeFile(base_ + ".f");
    ok = create(base_ + ".PAR", t_->parameterFile) && ok;
    if (sysvarOpened_) ok = create("sysvar.txt", t_->systemVariables) && ok;
    return create("sub.bat", batch_) && ok;
  }

  FileAccess& folder_;
  std::string base_;
  std::string model_;
  std::string batch_;
  bool sysvarOpened_ = false;
  FortranEmitter emitter_;
  FortranDialect dialect_;
  std::optional<Translation> t_;
  Console startup_;
};

}  // namespace

int runFkirn(FileAccess& folder, std::string* console) { return Fkirn(folder).run(console); }

}  // namespace kirn
