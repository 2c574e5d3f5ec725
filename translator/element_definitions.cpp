// Reading the element definition section into one function per element.
#include "element_definitions.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "name_substitution.h"
#include "parameter_file.h"
#include "simulation_names.h"
#include "table_limits.h"
#include "text.h"
#include "variable_label.h"

namespace kirn {
namespace {

// Every read in this section goes through next. Running out of lines inside the section prints the
// end-of-file message and fails the read.
bool next(Translation& t, std::string_view* line) {
  if (t.reader.next(line)) return true;
  t.console.endOfFile("ELEMENT DEFINITION");
  return false;
}

// Always returns false, so callers can return its result right after the message.
bool inputError(Translation& t, const std::string& what) {
  t.console.print(" INPUT LINE NO.%4d\n", t.line());
  t.console.print("*** INPUT DATA ERROR: %s ***\n", what.c_str());
  return false;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A used variable's declaration as the workbench writes it, "int name;" or "double name;": it
// sets nothing, so a block of such lines alone still has no statement.
bool isDeclaration(std::string_view line) {
  // Only the exact form counts: "int " or "double ", then a name of letters, digits and
  // underscores, then ';'. For example, "int n;" is a declaration, while "double x = 1;" has a
  // blank and '=' in its name part and so counts as a statement.
  line = trimRight(line);
  for (std::string_view type : {"int ", "double "}) {
    if (!line.starts_with(type) || !line.ends_with(';')) continue;
    std::string_view name = line.substr(type.size(), line.size() - type.size() - 1);
    return !name.empty() && std::all_of(name.begin(), name.end(), isNameChar);
  }
  return false;
}

std::string functionName(ElementRef e) { return kKinds[e.kind].letter + intToText(e.index); }

// The element functions an expression calls: a name of a kind's letter and an index (no leading
// zero) followed by "(", not preceded by another character of a name.
std::set<ElementRef> elementCalls(std::string_view expression) {
  // The scan takes whole name tokens, so a kind letter inside a longer name never matches. Only
  // kinds kSE through kGY are tried, and the first kind whose letter matches wins. With letter L,
  // "L12(" records index 12, while "L012(" and "L1a(" are skipped.
  std::set<ElementRef> calls;
  for (size_t p = 0; p < expression.size();) {
    if (!isNameChar(expression[p])) {
      ++p;
      continue;
    }
    size_t end = p;
    while (end < expression.size() && isNameChar(expression[end])) ++end;
    std::string_view name = expression.substr(p, end - p);
    if (end < expression.size() && expression[end] == '(') {
      for (int kind = kSE; kind <= kGY; ++kind) {
        std::string_view letter = kKinds[kind].letter;
        std::string_view index = name.substr(std::min(name.size(), letter.size()));
        if (!name.starts_with(letter) || index.empty() || index[0] == '0' ||
            index.find_first_not_of("0123456789") != std::string_view::npos)
          continue;
        calls.insert({kind, textToInt(index)});
        break;
      }
    }
    p = end;
  }
  return calls;
}

class BlockBody {
 public:
  // pairs already holds the caller's substitutions, and maxPairs bounds the total including them.
  BlockBody(Translation& t, const BlockOwner& owner, Substitutions pairs, int maxPairs)
      : t_(t), lang_(t.language()), owner_(owner), pairs_(std::move(pairs)), maxPairs_(maxPairs) {}

  bool read() {
    std::string_view line;
    bool statements = false;
    for (;;) {
      // Each body line is checked by the dialect against kBodyLine. "EOD" in columns 1-3 ends the
      // block. A block whose lines were all blank or bare declarations is refused.
      if (!next(t_, &line) || !t_.dialect.takeLine(t_, &line, limits::kBodyLine)) return false;
      if (columns(line, 0, 3) == "EOD") {
        if (written_ == 0) return inputError(t_, "NO STATEMENT IN THE BLOCK OF " + owner_.label);
        return true;
      }
      std::string_view head = columns(line, 0, 4);
      // Declaration heads are recognised only while statements is false. A statement sets
      // statements only when rules.declarationsFirst holds; otherwise heads keep counting after
      // statements.
      bool declaration = !statements && (head == "FB: " || head == "RV: " || head == "PA: ");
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
    // The count includes the pairs passed in, so the element's own name pair uses up one of the
    // maxPairs. Either side longer than maxSubstitutionText is refused.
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

  // A name the simulation program already uses would change its meaning or not compile.
  bool freeName(std::string_view name, NameUse use) {
    name = trimRight(name);
    // A zero owner kind checks the name against the arguments of an empty code.
    std::string_view code = owner_.kind ? kKinds[owner_.kind].code : "";
    if (!isSimulationName(name, lang_.compiler, use, elementArguments(code))) return true;
    return inputError(t_, "NAME " + std::string(name) + " IN " + owner_.label +
                              " IS USED BY THE SIMULATION PROGRAM");
  }

  bool feedback(std::string_view line) {
    // The name is declared before its label is resolved. The label comes from columns 12-13 and
    // the bond from columns 14-21. Without fixed columns, text past column 21 is refused.
    std::string name(trimRight(nameOf(line)));
    if (name.empty()) return inputError(t_, "FEEDBACK VARIABLE WITHOUT NAME");
    if (!freeName(name, NameUse::kDeclared)) return false;
    t_.emitter.declareVariable(name);
    if (!t_.dialect.rules.fixedColumns && trimmedLength(columns(line, 21)) != 0)
      return inputError(t_, "BOND NAME LONGER THAN 8 CHARACTERS");
    Resolved r;
    if (!resolveLabel(t_, columns(line, 11, 2), columns(line, 13, 8), &r)) return false;
    if (r.skipped()) return true;
    // With u of 0 the name is only replaced in later statements by integral variable r.w.
    // Otherwise it needs solved equations, and a statement assigns the right side times its factor
    // to the name.
    if (r.u == 0) return addPair(name, t_.emitter.integralVariable(r.w));
    if (!t_.solved) return inputError(t_, "FEEDBACK VARIABLE OF A BOND WITHOUT SOLVED EQUATIONS");
    std::string rhs = rightSideOf(t_, r), factor = factorOf(t_, r);
    // Element functions called by the right side or factor are recorded as call edges of this
    // element, which noFeedbackLoop checks later. A call of the element itself is refused at once.
    if (owner_.kind != kNoKind) {
      ElementRef self{owner_.kind, owner_.index};
      std::set<ElementRef>& calls = t_.feedbackCalls[self];
      for (const std::string* x : {&rhs, &factor}) {
        for (ElementRef callee : elementCalls(*x)) {
          if (callee == self)
            return inputError(t_, "FEEDBACK VARIABLE " + name + " OF " + owner_.label +
                                      " IS COMPUTED BY " + owner_.label + " ITSELF");
          calls.insert(callee);
        }
      }
    }
    return t_.emitter.statement(t_.emitter.feedbackTarget(name), rhs, factor, t_.console);
  }

  bool reference(std::string_view line) {
    std::string name = nameOf(line);
    if (!freeName(name, NameUse::kReplaced)) return false;
    // Reference names share one table across all blocks. A repeated name reuses index k+1, and a
    // new one is appended up to maxReferences, so the first distinct name becomes reference 1.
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
    if (!t_.dialect.parameterLine(t_, line, &p) || !freeName(p.name, NameUse::kReplaced))
      return false;
    // A zero index means the parameter was refused, and the block stops.
    int k = registerParameter(t_, p.name, p.value, p.comment);
    if (k == 0) return false;
    return addPair(trimRight(p.name), t_.emitter.parameter(k));
  }

  bool statement(std::string_view line) {
    std::string text(line), next;
    // Pairs apply in order, each to the text the previous one produced. The element's own name
    // pair comes first.
    for (const auto& [oldName, newText] : pairs_) {
      if (!substituteName(oldName, newText, text, lang_, &next)) {
        t_.dialect.transformationError(t_);
        return false;
      }
      text.swap(next);
    }
    // Blank lines and bare declarations are still copied, but they do not count as statements.
    if (trimmedLength(text) != 0 && !isDeclaration(text)) ++written_;
    return t_.emitter.copiedLine(text, t_.console);
  }

  Translation& t_;
  const Language& lang_;
  const BlockOwner& owner_;
  Substitutions pairs_;
  int maxPairs_;
  int written_ = 0;  // statement lines written
};

// A feedback statement runs whenever its element function is called: when the functions its
// expressions call lead back to it, the program would call it without end.
bool noFeedbackLoop(Translation& t) {
  // Depth-first search over the recorded calls. Reaching a callee still marked 1 closes a loop,
  // and the message lists the path from that callee back to itself, e.g. A -> B -> A.
  std::map<ElementRef, int> state;  // 1 on the path being followed, 2 done
  std::vector<ElementRef> path;
  std::function<bool(ElementRef)> visit = [&](ElementRef e) {
    state[e] = 1;
    path.push_back(e);
    auto calls = t.feedbackCalls.find(e);
    if (calls != t.feedbackCalls.end()) {
      for (ElementRef callee : calls->second) {
        // operator[] gives 0 for a callee not reached before, so that callee is visited.
        if (state[callee] == 2) continue;
        if (state[callee] == 1) {
          std::string loop;
          for (auto it = std::find(path.begin(), path.end(), callee); it != path.end(); ++it)
            loop += elementLabel(t.graph, *it) + " -> ";
          return inputError(
              t, "FEEDBACK VARIABLES CALL IN A LOOP: " + loop + elementLabel(t.graph, callee));
        }
        if (!visit(callee)) return false;
      }
    }
    path.pop_back();
    state[e] = 2;
    return true;
  };
  // Each element with recorded calls that no earlier search reached starts a new search.
  for (const auto& [e, calls] : t.feedbackCalls)
    if (state[e] == 0 && !visit(e)) return false;
  return true;
}

bool readBlock(Translation& t, std::string_view header) {
  std::string code(columns(header, 0, 2));
  std::string name8;
  if (!t.dialect.blockName(t, header, &name8)) return false;
  int kind = elementKindOfCode(code);
  // The code in columns 1-2 must name a kind, and name8 an element of that kind. Otherwise the
  // undefined-component message stops the section.
  int n = kind == kNoKind ? 0 : t.graph.findElement(kind, name8);
  if (n == 0) {
    t.dialect.undefinedComponent(t, code, name8);
    return false;
  }
  std::string letter = kKinds[kind].letter;
  t.emitter.beginElementFunction(kind, n);
  BlockOwner owner{elementLabel(t.graph, {kind, n}), kind, n};
  // The first pair replaces the kind's letter with this element's function name (letter plus
  // index), so the letter in the body refers to this element.
  if (!readBlockBody(t, owner, {{letter, functionName({kind, n})}}, t.language().maxSubstitutions))
    return false;
  t.emitter.endElementFunction(kind, n);
  return true;
}

}  // namespace

bool readBlockBody(Translation& t, const BlockOwner& owner, Substitutions pairs, int maxPairs) {
  return BlockBody(t, owner, std::move(pairs), maxPairs).read();
}

bool readElementDefinitions(Translation& t) {
  std::string_view line;
  for (;;) {
    if (!next(t, &line)) return false;
    std::string code(columns(line, 0, 2));
    t.dialect.echo(t, code);
    if (line.size() < 2) t.console.write("\n");
    // The end line is echoed like any other. The loop check runs once, after all blocks have
    // recorded their calls.
    if (t.dialect.endsSection(line)) return noFeedbackLoop(t);
    if (!readBlock(t, line)) return false;
  }
}

}  // namespace kirn
