// Reading the element definition section into one function per element.
#include "element_definitions.h"

#include "name_substitution.h"
#include "parameter_file.h"
#include "table_limits.h"
#include "text.h"
#include "variable_label.h"

namespace kirn {
namespace {

bool next(Translation& t, std::string_view* line) {
  if (t.reader.next(line)) return true;
  t.console.endOfFile("ELEMENT DEFINITION");
  return false;
}

bool inputError(Translation& t, const char* what) {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT DATA ERROR: %s ***\n", what);
  return false;
}

class BlockBody {
 public:
  BlockBody(Translation& t, Substitutions pairs, int maxPairs)
      : t_(t), lang_(t.language()), pairs_(std::move(pairs)), maxPairs_(maxPairs) {}

  bool read() {
    std::string_view line;
    bool statements = false;
    for (;;) {
      if (!next(t_, &line) || !t_.dialect.takeLine(t_, &line, limits::kBodyLine)) return false;
      if (columns(line, 0, 3) == "EOD") return true;
      std::string_view head = columns(line, 0, 4);
      bool declaration =
          !statements && (head == "FB: " || head == "RV: " || head == "PA: ");
      bool ok;
      if (!declaration) {
        statements = t_.dialect.rules.declarationsFirst;
        ok = statement(line);
      } else if (head == "FB: ") {
        ok = feedback(line);
      } else if (head == "RV: ") {
        ok = reference(line);
      } else {
        ok = parameter(line);
      }
      if (!ok) return false;
    }
  }

 private:
  bool addPair(std::string_view oldName, std::string newText) {
    if (pairs_.size() >= static_cast<size_t>(maxPairs_)) {
      t_.dialect.tooManyNames(t_, maxPairs_);
      return false;
    }
    if (oldName.size() > lang_.maxSubstitutionText || newText.size() > lang_.maxSubstitutionText)
      return inputError(t_, "NAME TOO LONG");
    pairs_.emplace_back(std::string(oldName), std::move(newText));
    return true;
  }

  // Columns 5-10: the name of a feedback, reference or parameter line, 6 characters.
  static std::string nameOf(std::string_view line) { return padRight(columns(line, 4, 6), 6); }

  bool feedback(std::string_view line) {
    std::string name(trimRight(nameOf(line)));
    if (name.empty()) return inputError(t_, "FEEDBACK VARIABLE WITHOUT NAME");
    t_.emitter.declareVariable(name);
    if (!t_.dialect.rules.fixedColumns && trimmedLength(columns(line, 21)) != 0)
      return inputError(t_, "BOND NAME LONGER THAN 8 CHARACTERS");
    Resolved r;
    if (!resolveLabel(t_, columns(line, 11, 2), columns(line, 13, 8), &r)) return false;
    if (r.skipped()) return true;
    if (r.u == 0) return addPair(name, t_.emitter.integralVariable(r.w));
    if (!t_.solved) return inputError(t_, "FEEDBACK VARIABLE OF A BOND WITHOUT SOLVED EQUATIONS");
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
    t_.emitter.declareVariable(name);
    return addPair(trimRight(name), t_.emitter.reference(static_cast<int>(k + 1)));
  }

  bool parameter(std::string_view line) {
    ParameterLine p;
    if (!t_.dialect.parameterLine(t_, line, &p)) return false;
    int k = registerParameter(t_, p.name, p.value, p.comment);
    if (k == 0) return false;
    return addPair(trimRight(p.name), t_.emitter.parameter(k));
  }

  bool statement(std::string_view line) {
    std::string text(line), next;
    for (const auto& [oldName, newText] : pairs_) {
      if (!substituteName(oldName, newText, text, lang_, &next)) {
        t_.dialect.transformationError(t_);
        return false;
      }
      text.swap(next);
    }
    return t_.emitter.copiedLine(text, t_.console);
  }

  Translation& t_;
  const Language& lang_;
  Substitutions pairs_;
  int maxPairs_;
};

bool readBlock(Translation& t, std::string_view header) {
  std::string code(columns(header, 0, 2));
  std::string name8;
  if (!t.dialect.blockName(t, header, &name8)) return false;
  int kind = elementKindOfCode(code);
  int n = kind == kNoKind ? 0 : t.graph.findElement(kind, name8);
  if (n == 0) {
    t.dialect.undefinedComponent(t, code, name8);
    return false;
  }
  std::string letter = kKinds[kind].letter;
  t.emitter.beginElementFunction(kind, n);
  if (!readBlockBody(t, {{letter, letter + intToText(n)}}, t.language().maxSubstitutions))
    return false;
  t.emitter.endElementFunction(kind, n);
  return true;
}

}  // namespace

bool readBlockBody(Translation& t, Substitutions pairs, int maxPairs) {
  return BlockBody(t, std::move(pairs), maxPairs).read();
}

bool readElementDefinitions(Translation& t) {
  std::string_view line;
  for (;;) {
    if (!next(t, &line)) return false;
    std::string code(columns(line, 0, 2));
    t.dialect.echo(t, code);
    if (line.size() < 2) t.console.write("\n");
    if (t.dialect.endsSection(line)) return true;
    if (!readBlock(t, line)) return false;
  }
}

}  // namespace kirn
