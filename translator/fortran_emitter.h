// The fixed-form Fortran simulation source "temp.f" and the Fortran layouts of the parameter file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "emitter.h"

namespace kirn {

/// Writes "temp.f" in the order of the stages: OUT, the element functions, FUNC, FU. Generated
/// and copied statements are cut into lines of 72 columns, continuation lines carrying "1" in
/// column 6 and 66 characters from column 7; each such line is padded to 72 columns.
class FortranEmitter : public Emitter {
 public:
  const Language& language() const override;

  std::string integralVariable(int s) const override;
  std::string parameter(int k) const override;
  std::string reference(int k) const override;
  std::string outputName(int k) const override;
  std::string outputTarget(int k) const override;
  std::string derivativeTarget(int s) const override;
  std::string feedbackTarget(std::string_view name) const override;

  bool statement(const std::string& left, const std::string& rhs, const std::string& factor,
                 Console& console) override;
  void beginOutputFunction() override;
  void endOutputFunction() override;
  void beginElementFunction(int kind, int n) override;
  /// Declared REAL*8 at the end of the unit's header: a name outside the IMPLICIT letters would
  /// otherwise be an integer or single precision. The unit's own variables that the statements
  /// assign and that would be single precision (first letter B, Q, S, U, V, W or Y) are declared
  /// REAL*8 there too, unless a statement of the unit declares them; names of I to N keep the
  /// integer type Fortran gives them.
  void declareVariable(std::string_view name) override;
  bool copiedLine(std::string_view line, Console& console) override;
  void endElementFunction(int kind, int n) override;
  void beginStateEquations() override;
  void endStateEquations() override;
  bool dummyFunction(const std::vector<std::string>& complements, Console& console) override;

  std::string labelRecord(int k, std::string_view display,
                          std::string_view outputName) const override;
  std::string parameterRecord(int k, double value, std::string_view name,
                              std::string_view comment) const override;
  std::string countRecords(int states, int additional, int dummies) const override;
  std::string conditionRecords(double start, double end, double step, long outputTimes,
                               int outputs) const override;
  std::string initialRecord(int s, double value, std::string_view label,
                            std::string_view bondField) const override;
  std::string endRecord() const override;
  std::string systemVariableLine(int s, bool capacitor, std::string_view bondName,
                                 std::string_view nameField) const override;

  /// The source written so far.
  std::string source;

 private:
  /// `text` on a first line of 72 columns and continuation lines.
  void writeStatement(std::string_view text);
  void writeLines(std::initializer_list<const char*> lines);
  /// The unit's header ends here; `names` (upper case) are the unit's own name and arguments.
  void beginUnit(std::initializer_list<std::string> names);
  /// Insert the declarations of the unit's variables after its header.
  void endUnit();

  size_t unitBody_ = 0;
  std::vector<std::string> reserved_;   // the unit's own name and arguments
  std::vector<std::string> variables_;  // names declared REAL*8, upper case
  std::string declarations_;            // their declaration lines
  std::vector<std::string> assigned_;   // variables the unit's statements assign, upper case
  std::vector<std::string> declared_;   // names the unit's statements declare themselves
};

/// Dummy inputs the computed GO TO of FU can address: 19 labels on its first line, 19 on its
/// continuation line.
constexpr int kFortranDummies = 38;

}  // namespace kirn
