// The reading rules, messages and listing in which the two translators differ.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kirn {

struct Translation;

/// A bond-section line split by its columns:
///   1-2 kind code, 3-6 name field, then bond field k in columns 8+6(k-1) to 12+6(k-1), each
///   preceded by a separator column.
struct BondLine {
  std::string code;                 ///< columns 1-2 (shorter when the line is)
  std::string nameField;            ///< columns 3-6, blank-padded to 4
  std::vector<std::string> fields;  ///< the text of every bond field the line reaches
};

/// A "PA: " line of an element or output definition block.
struct ParameterLine {
  std::string name;  ///< columns 5-10, 6 characters
  double value = 0;
  std::string comment;
};

/// The numerical-conditions line.
struct Conditions {
  double start = 0, end = 0, step = 0;
  long outputTimes = 0;
};

/// A line of the initial-value section.
struct InitialLine {
  std::string label;      ///< columns 1-2
  std::string bondField;  ///< columns 3-6, 4 characters
  double value = 0;
};

/// Errors of one bond-section line.
enum class BondLineError { kUndefinedLabel, kDuplicate, kMissingBond, kIllegalSign };

/// The yes/no reading rules of a translator.
struct ReadingRules {
  bool fixedColumns;         ///< fields are cut at their last column (text beyond is not refused)
  bool declarationsFirst;    ///< "FB: ", "RV: ", "PA: " count only before a block's first statement
  bool userOutputs;          ///< the output section accepts outputs defined by "OP: " blocks
  bool initialToEveryMatch;  ///< an initial value goes to every integral variable of its name
};

/// What the shared stages ask of the translator they run in. Every message function prints the
/// whole message on `t.console`; the readers print their own message and return false when the
/// line is refused.
class Dialect {
 public:
  explicit Dialect(const ReadingRules& r) : rules(r) {}
  virtual ~Dialect() = default;

  // ---- reading rules
  /// Prepare a line of a section whose longest accepted line has `limit` characters: false after
  /// a message when the line is refused; otherwise `*line` is the part the stage reads.
  virtual bool takeLine(Translation& t, std::string_view* line, size_t limit) const = 0;
  virtual BondLine splitBondLine(std::string_view line) const = 0;
  /// The line ends the bond section or the element definition section.
  virtual bool endsSection(std::string_view line) const = 0;
  /// The 8-character element name of an element block header line.
  virtual bool blockName(Translation& t, std::string_view line, std::string* name8) const = 0;
  virtual bool parameterLine(Translation& t, std::string_view line, ParameterLine* out) const = 0;
  virtual bool conditionsLine(Translation& t, std::string_view line, Conditions* out) const = 0;
  /// Split an initial-value line; false after a message when it is unreadable.
  virtual bool initialLine(Translation& t, std::string_view line, InitialLine* out) const = 0;
  /// The reading rules that are a yes or a no.
  const ReadingRules& rules;

  // ---- messages and listing
  /// The marker printed when stage n (1-9) ends.
  virtual void stageMarker(Translation& t, int n) const = 0;
  /// An echo line of the listing (kind codes, expressions of backward gyrator relations).
  virtual void echo(Translation& t, std::string_view text) const = 0;
  virtual void bondLineError(Translation& t, BondLineError e, const BondLine& line) const = 0;
  virtual void wrongDummies(Translation& t, int count) const = 0;
  virtual void unsolved(Translation& t) const = 0;
  virtual void illegalOutputLine(Translation& t, std::string_view line) const = 0;
  virtual void undefinedBond(Translation& t, std::string_view bondName) const = 0;
  /// Return true when the run goes on after the message (the variable is then skipped).
  virtual bool undefinedLabel(Translation& t, std::string_view label,
                              std::string_view bondName) const = 0;
  virtual void undefinedComponent(Translation& t, std::string_view code,
                                  std::string_view name8) const = 0;
  virtual void tooManyNames(Translation& t, int limit) const = 0;
  virtual void transformationError(Translation& t) const = 0;
  virtual void illegalInitialLine(Translation& t, std::string_view line) const = 0;
  virtual void undefinedInitialName(Translation& t, std::string_view label,
                                    std::string_view bondField) const = 0;
  /// The tables printed at the end of the bond section.
  virtual void printTables(Translation& t) const = 0;
  virtual void printSolutions(Translation& t) const = 0;
};

}  // namespace kirn
