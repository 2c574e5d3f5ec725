// The state of one translator run, handed from stage to stage.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bond_graph.h"
#include "console.h"
#include "dialect.h"
#include "emitter.h"
#include "line_reader.h"

namespace kirn {

/// Everything the stages share: the input being read, the tables, the console and what has been
/// written so far to the parameter file and the system variable list. Every stage returns false
/// after printing the message of an error that stops the run.
struct Translation {
  Translation(std::string_view modelText, Emitter& e, const Dialect& d)
      : reader(modelText), emitter(e), dialect(d) {}

  LineReader reader;
  Emitter& emitter;
  const Dialect& dialect;
  Console console;
  BondGraph graph;
  std::string parameterFile;                ///< "temp.PAR"
  std::string systemVariables;              ///< "sysvar.txt"
  std::vector<std::string> parameterNames;  ///< `PRMNUM`: parameter k is entry k-1 (6 characters)
  std::vector<std::string> referenceNames;  ///< `RNMNAM`: reference k is entry k-1 (6 characters)
  bool solved = false;                      ///< every effort and flow has an expression
  /// Per element, the element functions its feedback statements call.
  std::map<ElementRef, std::set<ElementRef>> feedbackCalls;
  int NOUT = 0;

  int line() const { return reader.lineNumber(); }
  const Language& language() const { return emitter.language(); }
};

}  // namespace kirn
