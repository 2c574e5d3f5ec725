// The parameter file: parameter registry, numerical conditions and initial values.
#include "parameter_file.h"

#include <string>

#include "table_limits.h"
#include "text.h"

namespace kirn {
namespace {

// Reports a field longer than its format allows.
bool fieldTooLong(Translation& t, size_t limit) {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT ERROR : NUMBER LONGER THAN %zu CHARACTERS ***\n", limit);
  return false;
}

}  // namespace

int registerParameter(Translation& t, std::string_view name, double value,
                      std::string_view comment) {
  auto& names = t.parameterNames;
  for (size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return static_cast<int>(k + 1);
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
  if (line.size() > limits::kConditionsLine) {
    t.console.lineTooLong(t.line(), limits::kConditionsLine);
    return false;
  }
  double times[3];
  size_t p = 1;
  for (double& time : times) {
    std::string_view rest = columns(line, p);
    std::string_view field = rest.substr(0, lengthToBlank(rest));
    if (field.size() > limits::kNumberText) return fieldTooLong(t, limits::kNumberText);
    time = readReal(field);
    p += field.size();
    while (p < line.size() && line[p] == ' ') ++p;
  }
  std::string_view count = trimRight(columns(line, p));
  if (count.size() > limits::kCountText) return fieldTooLong(t, limits::kCountText);
  t.parameterFile +=
      t.emitter.conditionRecords(times[0], times[1], times[2], readInteger(count), t.NOUT);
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
    if (!line.empty() && line[0] == '/') break;
    if (line.size() > limits::kInitialLine) {
      t.console.lineTooLong(t.line(), limits::kInitialLine);
      return false;
    }
    std::string label(columns(line, 0, 2));
    std::string bondField = padRight(columns(line, 2, 4), 4);
    int b = g.findBond(bondField);
    if (b == 0 || trimmedLength(columns(line, 20)) != 0) {
      t.console.print(" INPUT LINE NO.%d\n", t.line());
      t.console.print("*** INPUT DATA ERROR : ILLEGAL INPUT ***\n");
      t.console.print("*** %s\n\n", std::string(line).c_str());
      return false;
    }
    double value = readReal(columns(line, 7, 13));
    std::string key = label + std::to_string(b);
    bool any = false;
    for (int s = 1; s <= g.NINTV(); ++s) {
      if (g.NIN[s] != key) continue;
      t.parameterFile += t.emitter.initialRecord(s, value, label, bondField);
      any = true;
    }
    if (!any) {
      t.console.print(" INPUT LINE NO.%d\n", t.line());
      t.console.print("*** INPUT DATA ERROR : UNDEFINED NAME ***\n");
      t.console.print("...%2s%8s\n", label.c_str(), bondField.c_str());
      return false;
    }
  }
  t.parameterFile += t.emitter.endRecord();
  return true;
}

}  // namespace kirn
