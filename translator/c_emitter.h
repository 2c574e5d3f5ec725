// The C simulation source "temp.c" and the C layouts of the parameter file records.
#pragma once

#include <string>
#include <string_view>

#include "emitter.h"

namespace kirn {

/// Writes the pieces of the C source while the stages run: prototypes and declarations go to
/// `proto2`, function bodies to `proto1` (the scratch files of those names); `assemble` joins
/// them into the source. Statement lines are indented by six blanks.
class CEmitter : public Emitter {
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
  /// Nothing: feedback names are declared once for the whole source by `assemble`, and reference
  /// names are always replaced.
  void declareVariable(std::string_view) override {}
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

  /// Join the pieces into the C source: the include lines, `proto2`, the global declarations,
  /// one declaration per distinct feedback name of `modelText` (lines starting "FB", the name
  /// from column 5 up to a blank, at most 6 characters), then `proto1`. Return false after a
  /// message when there are more feedback names than the limit.
  bool assemble(std::string_view modelText, Console& console, std::string* source) const;

  std::string proto1;
  std::string proto2;

 private:
  void writeLine(std::string_view line);
};

}  // namespace kirn
