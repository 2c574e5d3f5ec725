// The parameter file: parameter registry, numerical conditions and initial values.
#include "parameter_file.h"

#include <string>

#include "table_limits.h"
#include "text.h"

namespace kirn {

int registerParameter(Translation& t, std::string_view name, double value,
                      std::string_view comment) {
  auto& names = t.parameterNames;
  // This is a linear search. A repeated name returns its first number and writes no new record, so
  // the later value and comment are dropped.
  for (size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return static_cast<int>(k + 1);
  // The failure value 0 is never a registered number, since numbering starts at 1.
  if (names.size() == static_cast<size_t>(t.language().maxParameters)) {
    t.console.tooMany(t.line(), "PARAMETERS", t.language().maxParameters);
    return 0;
  }
  names.emplace_back(name);
  int k = static_cast<int>(names.size());
  t.parameterFile += t.emitter.parameterRecord(k, value, name, trimRight(comment));
  return k;
}

bool readNumericalConditions(Translation& t) {
  std::string_view line;
  if (!t.reader.next(&line)) {
    t.console.endOfFile("NUMERICAL CONDITIONS");
    return false;
  }
  Conditions c;
  if (!t.dialect.takeLine(t, &line, limits::kConditionsLine) ||
      !t.dialect.conditionsLine(t, line, &c))
    return false;
  // t.NOUT is the count left by the output section, which runStages runs before this stage.
  t.parameterFile += t.emitter.conditionRecords(c.start, c.end, c.step, c.outputTimes, t.NOUT);
  return true;
}

bool readInitialValues(Translation& t) {
  const BondGraph& g = t.graph;
  std::string_view line;
  for (;;) {
    if (!t.reader.next(&line)) {
      t.console.endOfFile("INITIAL VALUE");
      return false;
    }
    // An empty line is not the end line; it goes on to takeLine like any other line.
    if (!line.empty() && line[0] == '/') break;
    InitialLine v;
    if (!t.dialect.takeLine(t, &line, limits::kInitialLine) || !t.dialect.initialLine(t, line, &v))
      return false;
    int b = g.findBond(v.bondField);
    if (b == 0) {
      t.dialect.illegalInitialLine(t, line);
      return false;
    }
    // Integral variables are looked up by label followed by bond number, e.g. "DP" on bond number
    // 2 gives "DP2".
    std::string key = v.label + std::to_string(b);
    bool any = false;
    // The loop stops at the first match unless the dialect asks for a record for every integral
    // variable with that key.
    for (int s = 1; s <= g.NINTV() && (!any || t.dialect.rules.initialToEveryMatch); ++s) {
      if (g.NIN[s] != key) continue;
      t.parameterFile += t.emitter.initialRecord(s, v.value, v.label, v.bondField);
      any = true;
    }
    if (!any) {
      t.dialect.undefinedInitialName(t, v.label, v.bondField);
      return false;
    }
  }
  // The end record is written only once the end line is reached; every failure returns before it.
  t.parameterFile += t.emitter.endRecord();
  return true;
}

}  // namespace kirn
