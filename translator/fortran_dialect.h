// The reading rules, messages and listing of the Fortran translator.
#pragma once

#include "dialect.h"

namespace kirn {

/// `fkirn`: every line is read through a fixed column layout, text beyond its last column is
/// ignored, and real numbers written without decimal point and exponent are read with 8 implied
/// decimal places. Every message and every listing table begins with its carriage-control
/// character: a blank (in most texts the blank they begin with) or "1" where a new page begins.
class FortranDialect : public Dialect {
 public:
  FortranDialect();
  bool takeLine(Translation& t, std::string_view* line, size_t limit) const override;
  BondLine splitBondLine(std::string_view line) const override;
  bool endsSection(std::string_view line) const override;
  bool blockName(Translation& t, std::string_view line, std::string* name8) const override;
  bool parameterLine(Translation& t, std::string_view line, ParameterLine* out) const override;
  bool conditionsLine(Translation& t, std::string_view line, Conditions* out) const override;
  bool initialLine(Translation& t, std::string_view line, InitialLine* out) const override;

  void stageMarker(Translation& t, int n) const override;
  void echo(Translation& t, std::string_view text) const override;
  void bondLineError(Translation& t, BondLineError e, const BondLine& line) const override;
  void wrongDummies(Translation& t, int count) const override;
  void unsolved(Translation& t) const override;
  void illegalOutputLine(Translation& t, std::string_view line) const override;
  void undefinedBond(Translation& t, std::string_view bondName) const override;
  bool undefinedLabel(Translation& t, std::string_view label,
                      std::string_view bondName) const override;
  void undefinedComponent(Translation& t, std::string_view code,
                          std::string_view name8) const override;
  void tooManyNames(Translation& t, int limit) const override;
  void transformationError(Translation& t) const override;
  void illegalInitialLine(Translation& t, std::string_view line) const override;
  void undefinedInitialName(Translation& t, std::string_view label,
                            std::string_view bondField) const override;
  void printTables(Translation& t) const override;
  void printSolutions(Translation& t) const override;

  /// False after a message when non-blank text stands beyond column 72 of `line`.
  bool withinColumn72(Translation& t, std::string_view line) const;
};

}  // namespace kirn
