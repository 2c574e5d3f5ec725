// Reading the element definition section into one function per element.
#include "element_definitions.h"

#include <string>
#include <utility>
#include <vector>

#include "table_limits.h"
#include "name_substitution.h"
#include "parameter_file.h"
#include "text.h"
#include "variable_label.h"

namespace kirn {
namespace {

class ElementReader {
 public:
  explicit ElementReader(Translation& t) : t_(t), lang_(t.language()) {}

  bool read() {
    std::string_view line;
    for (;;) {
      if (!next(&line)) return false;
      std::string code(columns(line, 0, 2));
      t_.console.print(line.size() < 2 ? "%s\n\n" : "%s\n", code.c_str());
      if (!line.empty() && line[0] == '/') return true;
      if (!readBlock(code, columns(line, 2))) return false;
    }
  }

 private:
  bool next(std::string_view* line) {
    if (t_.reader.next(line)) return true;
    t_.console.endOfFile("ELEMENT DEFINITION");
    return false;
  }

  bool inputError(const char* what) {
    t_.console.print(" INPUT LINE NO.%4d\n", t_.line());
    t_.console.print("*** INPUT DATA ERROR: %s ***\n", what);
    return false;
  }

  bool readBlock(const std::string& code, std::string_view name) {
    if (name.size() > limits::kElementName) return inputError("ELEMENT NAME LONGER THAN 8 CHARACTERS");
    std::string name8 = padRight(name, 8);
    int kind = elementKindOfCode(code);
    int n = kind == kNoKind ? 0 : t_.graph.findElement(kind, name8);
    if (n == 0) {
      t_.console.print(" INPUT LINE NO.%4d\n", t_.line());
      t_.console.print("*** INPUT DATA ERROR: UNDEFINED COMPONENT ***\n");
      t_.console.print("*** %2s %s\n", code.c_str(), name8.c_str());
      return false;
    }
    pairs_.clear();
    std::string letter = kKinds[kind].letter;
    if (!addPair(letter, letter + intToText(n))) return false;
    t_.emitter.beginElementFunction(kind, n);
    std::string_view line;
    for (;;) {
      if (!next(&line)) return false;
      if (line.size() > limits::kBodyLine) {
        t_.console.lineTooLong(t_.line(), limits::kBodyLine);
        return false;
      }
      std::string_view head = columns(line, 0, 4);
      bool ok;
      if (columns(line, 0, 3) == "EOD") {
        t_.emitter.endElementFunction(kind, n);
        return true;
      } else if (head == "FB: ") {
        ok = feedback(line);
      } else if (head == "RV: ") {
        ok = reference(line);
      } else if (head == "PA: ") {
        ok = parameter(line);
      } else {
        ok = statement(line);
      }
      if (!ok) return false;
    }
  }

  bool addPair(std::string_view oldName, std::string newText) {
    if (pairs_.size() == static_cast<size_t>(lang_.maxSubstitutions)) {
      t_.console.tooMany(t_.line(), "NAMES IN ONE ELEMENT", lang_.maxSubstitutions);
      return false;
    }
    if (oldName.size() > lang_.maxSubstitutionText || newText.size() > lang_.maxSubstitutionText)
      return inputError("NAME TOO LONG");
    pairs_.emplace_back(std::string(oldName), std::move(newText));
    return true;
  }

  // Columns 5-10: the name of a feedback, reference or parameter line, 6 characters.
  static std::string nameOf(std::string_view line) { return padRight(columns(line, 4, 6), 6); }

  bool feedback(std::string_view line) {
    std::string name(trimRight(nameOf(line)));
    if (name.empty()) return inputError("FEEDBACK VARIABLE WITHOUT NAME");
    if (trimmedLength(columns(line, 21)) != 0) return inputError("BOND NAME LONGER THAN 8 CHARACTERS");
    Resolved r;
    if (!resolveLabel(t_, columns(line, 11, 2), columns(line, 13, 8), &r)) return false;
    if (r.u == 0) return addPair(name, t_.emitter.integralVariable(r.w));
    if (!t_.solved) return inputError("FEEDBACK VARIABLE OF A BOND WITHOUT SOLVED EQUATIONS");
    return t_.emitter.statement(t_.emitter.feedbackTarget(name), rightSideOf(t_, r),
                                factorOf(t_, r), t_.console);
  }

  bool reference(std::string_view line) {
    std::string name = nameOf(line);
    auto& names = t_.referenceNames;
    size_t k = 0;
    while (k < names.size() && names[k] != name) ++k;
    if (k == names.size()) {
      if (names.size() == static_cast<size_t>(lang_.maxReferences)) {
        t_.console.tooMany(t_.line(), "REFERENCE VARIABLES", lang_.maxReferences);
        return false;
      }
      names.push_back(name);
    }
    return addPair(trimRight(name), t_.emitter.reference(static_cast<int>(k + 1)));
  }

  // Columns 12- the value up to its first blank; when a blank follows it, 28- the comment.
  bool parameter(std::string_view line) {
    std::string_view rest = columns(line, 11);
    std::string_view value = rest.substr(0, lengthToBlank(rest));
    if (value.size() > limits::kNumberText) return inputError("NUMBER LONGER THAN 19 CHARACTERS");
    std::string_view comment;
    if (value.size() < rest.size()) comment = trimRight(columns(line, 27));
    if (comment.size() > limits::kComment) return inputError("COMMENT LONGER THAN 49 CHARACTERS");
    std::string name = nameOf(line);
    int k = registerParameter(t_, name, readReal(value), comment);
    if (k == 0) return false;
    return addPair(trimRight(name), t_.emitter.parameter(k));
  }

  bool statement(std::string_view line) {
    std::string text(line), next;
    for (const auto& [oldName, newText] : pairs_) {
      if (!substituteName(oldName, newText, text, lang_, &next)) {
        t_.console.print(" *** TRANSFORMATION ERROR ***\n");
        return false;
      }
      text.swap(next);
    }
    return t_.emitter.copiedLine(text, t_.console);
  }

  Translation& t_;
  const Language& lang_;
  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace

bool readElementDefinitions(Translation& t) { return ElementReader(t).read(); }

}  // namespace kirn
