// The output language of a translator, as the shared stages see it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compiler_type.h"
#include "console.h"

namespace kirn {

/// Limits and token rules that depend on the generated language.
struct Language {
  const char* delimitersBefore;  ///< last non-blank character before a whole token
  const char* delimitersAfter;   ///< first non-blank character after a whole token
  size_t maxExpression;          ///< a solved expression
  size_t maxSubstituted;         ///< a statement line after name substitution
  int maxIntegrals;              ///< integral variables (states first) the X array can address
  int maxOutputs;
  int maxParameters;
  int maxReferences;
  int maxSubstitutions;        ///< substitution pairs of one element block
  int maxOutputSubstitutions;  ///< substitution pairs of one output definition block
  int maxDummies;              ///< dummy input lines (DE and DF)
  size_t maxSubstitutionText;  ///< each side of a pair, without trailing blanks
  const char* zero;            ///< the real constant 0 in an expression
  CompilerType compiler;       ///< the language, for the names its program already uses
};

/// What a translator writes: the names it puts into expressions, the simulation source, and the
/// layout of the parameter file and the system variable list. The shared stages (reading,
/// tables, solving, substitution) call it; `ckirn3` uses CEmitter, `fkirn` FortranEmitter.
class Emitter {
 public:
  virtual ~Emitter() = default;
  virtual const Language& language() const = 0;

  // Names inside expressions and substitutions (all numbers 1-based).
  virtual std::string integralVariable(int s) const = 0;
  virtual std::string parameter(int k) const = 0;
  virtual std::string reference(int k) const = 0;
  virtual std::string outputName(int k) const = 0;

  // Left sides of generated statements (each ends with "=").
  virtual std::string outputTarget(int k) const = 0;
  virtual std::string derivativeTarget(int s) const = 0;
  virtual std::string feedbackTarget(std::string_view name) const = 0;

  /// Write a generated statement: `left`, the right side `rhs`, times `factor` when not empty.
  /// Return false, with its message on `console`, when the statement is too long.
  virtual bool statement(const std::string& left, const std::string& rhs, const std::string& factor,
                         Console& console) = 0;

  virtual void beginOutputFunction() = 0;
  virtual void endOutputFunction() = 0;
  /// Element function of `kind` (1-7) and element index n.
  virtual void beginElementFunction(int kind, int n) = 0;
  /// A feedback or reference name of the program unit being written, which the unit must declare
  /// as a real variable where the language does not type it so by itself.
  virtual void declareVariable(std::string_view name) = 0;
  /// A statement line of an element block after name substitution.
  virtual bool copiedLine(std::string_view line, Console& console) = 0;
  virtual void endElementFunction(int kind, int n) = 0;
  virtual void beginStateEquations() = 0;
  virtual void endStateEquations() = 0;
  /// The dummy function; `complements` holds, for I = 1 ... number of dummy inputs, the
  /// expression it returns.
  virtual bool dummyFunction(const std::vector<std::string>& complements, Console& console) = 0;

  // Records of the parameter file, each with its line end.
  virtual std::string labelRecord(int k, std::string_view display,
                                  std::string_view outputName) const = 0;
  virtual std::string parameterRecord(int k, double value, std::string_view name,
                                      std::string_view comment) const = 0;
  virtual std::string countRecords(int states, int additional, int dummies) const = 0;
  virtual std::string conditionRecords(double start, double end, double step, long outputTimes,
                                       int outputs) const = 0;
  virtual std::string initialRecord(int s, double value, std::string_view label,
                                    std::string_view bondField) const = 0;
  virtual std::string endRecord() const = 0;
  /// One line of the system variable list for state s (1-based).
  virtual std::string systemVariableLine(int s, bool capacitor, std::string_view bondName,
                                         std::string_view nameField) const = 0;
};

}  // namespace kirn
