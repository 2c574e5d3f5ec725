// One run of the C model translator: read, build tables, solve, emit, assemble.
#include "ckirn3_run.h"

#include <optional>
#include <string_view>

#include "bond_section.h"
#include "c_dialect.h"
#include "c_emitter.h"
#include "stages.h"
#include "table_limits.h"
#include "text.h"
#include "translation.h"

namespace kirn {
namespace {

// The names of the files a run writes. Each is created empty at start-up; what the stages wrote
// is saved at the end of the run, also when an error stops it.
struct FileNames {
  std::string sysvar = "sysvar.txt";
  std::string proto1 = "proto1";
  std::string par;
  std::string scratch = "SCRATCH";
  std::string proto2 = "proto2";
  std::string source;
};

class Ckirn3 {
 public:
  explicit Ckirn3(FileAccess& folder) : folder_(folder) {}

  int run(std::string* console) {
    bool complete = translate();
    *console = startup_.text() + (t_ ? t_->console.text() : std::string());
    return complete ? 0 : 1;
  }

 private:
  bool translate() {
    startup_.print("** INPUT FILE NAME SUCH AS: B:TEST1.KIR **\n");
    std::string inputName = "temp.KIR";
    std::string base = inputName.substr(0, findText(inputName, ".KIR"));
    names_.par = base + ".PAR";
    names_.source = base + ".c";
    // A source or marker left by an earlier run must not pass for the result of this one, even
    // when there is no model to translate.
    folder_.removeFile(names_.source);
    folder_.removeFile("KIR_ERROR");
    if (!folder_.readFile(inputName, &model_)) {
      startup_.print("** INPUT DATA FILE: %s **DOES NOT EXIST.CHECK FILE NAME! **\n",
                     inputName.c_str());
      return false;
    }
    if (!folder_.writeFile(names_.sysvar, "")) {
      startup_.print("'CON' NOT OPEN\n");
      return false;
    }
    for (const std::string* name : {&names_.proto1, &names_.par, &names_.scratch, &names_.proto2}) {
      if (!folder_.writeFile(*name, "")) {
        startup_.print("FILE NOT OPEN\n");
        return false;
      }
    }
    t_.emplace(model_, emitter_, dialect_);
    bool ok = stages();
    return save(ok) && ok && assemble();
  }

  bool stages() {
    Translation& t = *t_;
    t.dialect.stageMarker(t, 1);
    if (!readHeader() || !countBondSection(t)) return false;
    t.reader.rewind();
    if (!readHeader()) return false;
    return runStages(t, header_, [] { return true; });
  }

  // The section header line, at most 71 characters. An empty file has an empty header.
  bool readHeader() {
    std::string_view line;
    header_.clear();
    if (!t_->reader.next(&line)) return true;
    if (line.size() > limits::kHeaderLine) {
      t_->console.lineTooLong(t_->line(), limits::kHeaderLine);
      return false;
    }
    header_ = line;
    return true;
  }

  // Saves what the stages wrote. After a complete run a failed write is an error.
  bool save(bool complete) {
    const Translation& t = *t_;
    std::string scratch;
    for (const auto& e : t.graph.store) scratch += e + "\n";
    bool ok = folder_.writeFile(names_.sysvar, t.systemVariables);
    ok = folder_.writeFile(names_.proto1, emitter_.proto1) && ok;
    ok = folder_.writeFile(names_.par, t.parameterFile) && ok;
    ok = folder_.writeFile(names_.scratch, scratch) && ok;
    ok = folder_.writeFile(names_.proto2, emitter_.proto2) && ok;
    if (!ok && complete) t_->console.print("FILE NOT OPEN\n");
    return ok || !complete;
  }

  bool assemble() {
    std::string source;
    if (!emitter_.assemble(model_, t_->console, &source)) return false;
    // A source that could not be written whole, or without its marker, must not stay behind to be
    // compiled as this run's result.
    if (!folder_.writeFile(names_.source, source)) {
      folder_.removeFile(names_.source);
      t_->console.print("FILE NOT OPEN(3)\n");
      return false;
    }
    if (!folder_.writeFile("KIR_ERROR", "")) {
      folder_.removeFile(names_.source);
      t_->console.print("FILE NOT OPEN\n");
      return false;
    }
    return true;
  }

  FileAccess& folder_;
  FileNames names_;
  std::string model_;
  std::string header_;
  CEmitter emitter_;
  CDialect dialect_;
  std::optional<Translation> t_;
  Console startup_;
};

}  // namespace

int runCkirn3(FileAccess& folder, std::string* console) { return Ckirn3(folder).run(console); }

}  // namespace kirn
