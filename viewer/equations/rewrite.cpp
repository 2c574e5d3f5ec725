// Start-up work of the viewer: settings, extraction and the rewriting passes.
#include "rewrite.h"

#include "viewer_texts.h"

namespace {

// The destructor deletes this file as well.
const char* const kSettingsFile = "TarnisIni.txt";

void fail(RewriteFailure* failure, const char* caption, const char* message) {
  // With a null `failure`, the false return is the only report.
  if (failure) *failure = RewriteFailure{caption, message};
}

}  // namespace

Rewrite::Rewrite(FileAccess& files) : files_(files) {}

// Every working file is deleted whether or not rewriteEqu ran or succeeded; missing files are no
// error.
Rewrite::~Rewrite() {
  for (const char* name :
       {"KIR_ERROR", "temp.KIR", "temp.PAR", kSettingsFile, "temp.c", "temp.f"}) {
    files_.removeFile(name);
  }
}

bool Rewrite::rewriteEqu(RewriteFailure* failure) {
  // Cleared first, so any failure below leaves it false.
  completed_ = false;
  // Outputs left over from an earlier run are removed before reading.
  for (const char* name : {"KIR_ERROR", "temp.KIR", "temp.PAR"}) files_.removeFile(name);
  std::string contents;
  if (!files_.readFile(kSettingsFile, &contents)) {
    fail(failure, "Rewrite::rewriteEqu", kSettingsNotOpened);
    return false;
  }
  settings_ = parseViewerSettings(contents);
  // The settings file is deleted right after parsing, so a second call on the same files fails
  // with kSettingsNotOpened unless the file is written again.
  files_.removeFile(kSettingsFile);
  // Short-circuiting matters here: initSysVar runs only after initEquation has set stateCount_,
  // which it uses to size the records.
  if (!initEquation(failure) || !initSysVar(failure)) return false;
  rewritePasses();
  completed_ = true;
  return true;
}

bool Rewrite::initEquation(RewriteFailure* failure) {
  const char* name = nullptr;
  if (settings_.language == CompilerType::C) name = "temp.c";
  if (settings_.language == CompilerType::Fortran) name = "temp.f";
  std::string contents;
  // A language that is neither C nor Fortran leaves `name` null and fails here.
  if (!name || !files_.readFile(name, &contents)) {
    fail(failure, "Rewrite::initEquation", kSourceNotOpened);
    return false;
  }
  // Both possible sources are removed, whichever one was read.
  files_.removeFile("temp.c");
  files_.removeFile("temp.f");

  const CompilerType language = *settings_.language;  // a source was read, so there is one
  SourceBody body = language == CompilerType::C ? readCBody(contents) : readFortranBody(contents);
  statements_ = cutStatements(body, language);
  equations_.clear();
  for (const std::string& statement : statements_) equations_.emplace_back(statement);
  // Equations from index stateCount_ onwards are auxiliary ones added later; they never get
  // display strings.
  stateCount_ = equations_.size();
  displayStrings_.assign(stateCount_, "");
  return true;
}

bool Rewrite::initSysVar(RewriteFailure* failure) {
  // Resetting the records first means sysVars_ still holds one default record per equation if the
  // read fails.
  sysVars_.assign(stateCount_, SysVar());
  std::string contents;
  if (!files_.readFile("sysvar.txt", &contents)) {
    fail(failure, "Rewrite::initSysVar", kSysVarNotOpened);
    return false;
  }
  sysVars_ = readSysVars(contents, *settings_.language, stateCount_);
  alignStateElements(statements_, &sysVars_);
  return true;
}

void Rewrite::rewritePasses() {
  const int mode = settings_.mode;
  for (size_t i = 0; i < stateCount_; ++i) {
    Equation& e = equations_[i];
    // The equations keep pointers to members of this Rewrite, so they depend on it staying alive.
    e.setTables(&sysVars_, &settings_.options);
    e.replaceVariables();
    e.expandBrackets();
    e.cancelOppositeTerms();
  }
  // Mode 1 only substitutes differentials. Modes above 3 go through elimination and order
  // normalisation without renaming, and the remaining modes stop after the common passes.
  if (mode == 1) {
    for (size_t i = 0; i < stateCount_; ++i) equations_[i].substituteDifferentials();
  }
  if (mode == 2 || mode == 3) addAuxiliaryEquations();
  if (mode > 1) {
    eliminate();
    for (size_t i = 0; i < stateCount_; ++i) {
      if (mode == 2) equations_[i].renameMechanical();
      if (mode == 3) equations_[i].renameElectrical();
      equations_[i].normaliseOrders();
    }
  }
  // Only the first stateCount_ equations are turned into display strings.
  displayStrings_.assign(stateCount_, "");
  for (size_t i = 0; i < stateCount_; ++i) displayStrings_[i] = equations_[i].displayString();
}

void Rewrite::addAuxiliaryEquation(const std::string& text) {
  equations_.emplace_back(text);
  // emplace_back may reallocate equations_, so references into it must not be held across this
  // call.
  equations_.back().setTables(&sysVars_, &settings_.options);
}

// Mode 2: f2=x2#1 and e3=/L1x3#2; mode 3: f2=i2 and e3=/L1i3#1.
void Rewrite::addAuxiliaryEquations() {
  const bool mechanical = settings_.mode == 2;
  const std::string name = mechanical ? "x" : "i";
  for (const SysVar& record : sysVars_) {
    const std::string& v = record.variable;
    // Records with an empty variable are skipped, and variables starting with any letter other
    // than f or e add nothing. In mode 2, "f2" gives "f2=x2#1", and "e3" with element "L1" gives
    // "e3=/L1x3#2".
    if (v.empty()) continue;
    std::string k = v.substr(1);
    if (v[0] == 'f') {
      addAuxiliaryEquation(v + "=" + name + k + (mechanical ? "#1" : ""));
    } else if (v[0] == 'e') {
      addAuxiliaryEquation(v + "=/" + record.element + name + k + (mechanical ? "#2" : "#1"));
    }
  }
}

void Rewrite::eliminate() {
  bool found = true;
  // Cycles repeat while some equation is still eliminable, up to kMaxEliminationCycles.
  for (int cycle = 0; cycle < kMaxEliminationCycles && found; ++cycle) {
    for (size_t i = 0; i < stateCount_; ++i) {
      if (!equations_[i].eliminable()) continue;
      bool any = false;
      for (size_t j = 0; j < stateCount_; ++j) {
        // Equations whose left side starts with "D" are never substitution targets.
        if (j == i || equations_[j].leftMarkup().starts_with("D")) continue;
        if (equations_[j].substitute(equations_[i])) any = true;
      }
      // An equation is emptied only if it was substituted into at least one other equation.
      if (any) equations_[i].setText("");
    }
    found = false;
    for (size_t i = 0; i < stateCount_; ++i) found = equations_[i].eliminable() || found;
  }
  // Each auxiliary equation is then substituted once into every state equation and emptied.
  for (size_t a = stateCount_; a < equations_.size(); ++a) {
    for (size_t j = 0; j < stateCount_; ++j) equations_[j].substitute(equations_[a]);
    equations_[a].setText("");
  }
}
