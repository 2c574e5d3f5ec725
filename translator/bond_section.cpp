// Reading the bond section: the counting pass and the full pass.
#include "bond_section.h"

#include <cstdlib>

#include "table_limits.h"
#include "text.h"

namespace kirn {
namespace {

// Line kinds of the bond section; `kind` is the element kind, kNoKind for junctions.
struct LineKind {
  const char* code;
  int kind;
  int bondsUsed;  // leading bond fields the kind needs
};
// TF and GY need two leading bonds, for ports 1 and 2. DE and DF share kDummy, and ZJ/OJ are the
// junctions.
constexpr LineKind kLineKinds[] = {
    {"SE", kSE, 1},     {"SF", kSF, 1},    {"RE", kRE, 1},    {"CI", kCI, 1},
    {"II", kII, 1},     {"TF", kTF, 2},    {"GY", kGY, 2},    {"ZJ", kNoKind, 1},
    {"OJ", kNoKind, 1}, {"DE", kDummy, 1}, {"DF", kDummy, 1},
};

const LineKind* lineKindOf(std::string_view code) {
  for (const auto& k : kLineKinds)
    if (code == k.code) return &k;
  return nullptr;
}

bool isJunction(const LineKind& k) { return k.kind == kNoKind; }

// Reads one bond section into `g`. The counting pass (full = false) applies the same line rules
// on a scratch graph; the full pass also echoes the codes and checks the dummy pairs.
class BondSectionReader {
 public:
  BondSectionReader(Translation& t, BondGraph& g, bool full) : t_(t), g_(g), full_(full) {}

  // End of file before the dialect's section end is an error. Only the full pass checks the dummy
  // pairs.
  bool read() {
    std::string_view line;
    for (;;) {
      if (!t_.reader.next(&line)) {
        t_.console.endOfFile("BOND");
        return false;
      }
      if (t_.dialect.endsSection(line)) break;
      if (!readLine(line)) return false;
    }
    return !full_ || checkDummies();
  }

 private:
  // Bonds are created and their ends counted before the line code is checked, so even a line with
  // an unknown code can add bonds. A field "-3" looks up "3" and stores -b.
  bool readLine(std::string_view text) {
    BondLine line = t_.dialect.splitBondLine(text);
    if (full_) t_.dialect.echo(t_, line.code);
    if (line.fields.size() > static_cast<size_t>(limits::kBondFields)) {
      t_.console.tooMany(t_.line(), "BOND FIELDS ON ONE LINE", limits::kBondFields);
      return false;
    }
    std::vector<int> f;  // signed bond number of each field, 0 for a field without text
    for (const auto& field : line.fields) {
      int value = 0;
      if (!field.empty()) {
        size_t minus = field.find('-');
        std::string_view name = minus == std::string::npos
                                    ? std::string_view(field)
                                    : std::string_view(field).substr(minus + 1);
        int b = g_.findBond(name);
        if (b == 0) {
          if (g_.NBOND() == limits::kBonds) {
            t_.console.tooMany(t_.line(), "BONDS", limits::kBonds);
            return false;
          }
          b = g_.addBond(name);
        }
        value = minus == std::string::npos ? b : -b;
        // A bond joins two ends; a third one would be ignored by the relations.
        ends_.resize(static_cast<size_t>(g_.NBOND()) + 1, 0);
        if (++ends_[b] > 2) {
          t_.console.thirdEnd(t_.line(), name);
          return false;
        }
      }
      f.push_back(value);
    }
    const LineKind* kind = lineKindOf(line.code);
    if (!kind) return lineError(BondLineError::kUndefinedLabel, line);
    // Only the fields before the first empty one count as leading; later fields are not used by
    // the junction or element.
    size_t leading = 0;
    while (leading < f.size() && f[leading] != 0) ++leading;
    if (leading < static_cast<size_t>(kind->bondsUsed))
      return lineError(BondLineError::kMissingBond, line);
    if (!isJunction(*kind))
      for (int v : f)
        if (v < 0) return lineError(BondLineError::kIllegalSign, line);
    if (isJunction(*kind)) return addJunction(line.code == "ZJ", f, leading);
    // A second DE or DF line with the same name is not a duplicate: it gets the same index n as
    // its partner, which makes a pair.
    int n = g_.registerElement(kind->kind, line.nameField);
    if (n < 0 && kind->kind != kDummy) return lineError(BondLineError::kDuplicate, line);
    if (std::abs(n) > limits::kElementsPerKind) {
      t_.console.tooMany(t_.line(), "ELEMENTS OF ONE KIND", limits::kElementsPerKind);
      return false;
    }
    return addElement(kind->kind, line, std::abs(n), f[0], f.size() > 1 ? f[1] : 0);
  }

  bool lineError(BondLineError e, const BondLine& line) {
    t_.dialect.bondLineError(t_, e, line);
    return false;
  }

  // A zero junction shares one effort, so its flows are listed with signs and the EQ relations
  // chain the efforts of consecutive bonds. Fields 1, -2, 3 give variables 2, 4, 6, signs +1, -1,
  // +1, and relations 1->3 and 3->5. A one-junction is the dual, on efforts and flows.
  bool addJunction(bool zero, const std::vector<int>& f, size_t n) {
    if (g_.NJUNC() == limits::kJunctions) {
      t_.console.tooMany(t_.line(), "JUNCTIONS", limits::kJunctions);
      return false;
    }
    if (n == 1 && full_) t_.console.loneJunction(t_.line(), zero);
    std::vector<int> vars, signs;
    for (size_t k = 0; k < n; ++k) {
      int b = std::abs(f[k]);
      vars.push_back(zero ? flowOf(b) : effortOf(b));
      signs.push_back(f[k] > 0 ? 1 : -1);
    }
    for (size_t k = 0; k + 1 < n; ++k) {
      int b = std::abs(f[k]), c = std::abs(f[k + 1]);
      if (zero)
        g_.addRelation(kRelEQ, effortOf(b), effortOf(c), "");
      else
        g_.addRelation(kRelEQ, flowOf(b), flowOf(c), "");
    }
    g_.IVN.push_back(std::move(vars));
    g_.ISG.push_back(std::move(signs));
    g_.zeroJunction.push_back(zero);
    return true;
  }

  bool addElement(int kind, const BondLine& line, int n, int b1, int b2) {
    std::string num = intToText(n);
    std::string listName = line.code + line.nameField;
    switch (kind) {
      case kRE:
      case kTF:
      case kGY:
        // The cause is always on port 1. TF with b1=1 and b2=2 gives TE from variable 1 to 3 and
        // TF from 2 to 4.
        for (int r = kRelRE; r < kRelEQ; ++r) {
          const RelationKind& k = kRelations[r];
          if (k.kind != kind) continue;
          int effectBond = k.effectPort == 1 ? b1 : b2;
          g_.addRelation(static_cast<Relation>(r), k.causeEffort ? effortOf(b1) : flowOf(b1),
                         k.effectEffort ? effortOf(effectBond) : flowOf(effectBond), num);
        }
        return true;
      case kSE:
      case kSF:
        if (g_.inputs.size() == static_cast<size_t>(limits::kInputs)) {
          t_.console.tooMany(t_.line(), "INPUT VARIABLES", limits::kInputs);
          return false;
        }
        // SE makes its bond's effort known and SF its flow; SF with index 2 gives "F2()".
        g_.assign(kind == kSE ? effortOf(b1) : flowOf(b1), kKinds[kind].letter + num + "()");
        g_.inputs.push_back({kind, b1, listName, line.nameField});
        return true;
      case kCI:
      case kII: {
        if (g_.NSTATE == limits::kStates) {
          t_.console.tooMany(t_.line(), "STATE VARIABLES", limits::kStates);
          return false;
        }
        if (g_.NINTV() == t_.language().maxIntegrals) {
          t_.console.tooMany(t_.line(), "INTEGRAL VARIABLES", t_.language().maxIntegrals);
          return false;
        }
        int s = ++g_.NSTATE;
        bool c = kind == kCI;
        // CI makes the effort known from state s, with the integral "DP"+bond over the flow. II
        // makes the flow known, with "MN"+bond over the effort. Both checks above run before
        // NSTATE is raised.
        g_.assign(c ? effortOf(b1) : flowOf(b1),
                  kKinds[kind].letter + num + "(" + t_.emitter.integralVariable(s) + ")");
        g_.states.push_back({kind, b1, listName, line.nameField});
        g_.addIntegral((c ? "DP" : "MN") + std::to_string(b1), c ? flowOf(b1) : effortOf(b1), 0);
        return true;
      }
      case kDummy: {
        if (g_.NDUM == t_.language().maxDummies) {
          t_.console.tooMany(t_.line(), "DUMMY INPUT LINES", t_.language().maxDummies);
          return false;
        }
        ++g_.NDUM;
        // Sized to NKIND+1 so that index n is valid; the resize keeps entries already set.
        size_t pairs = static_cast<size_t>(g_.NKIND(kDummy)) + 1;
        g_.IDE.resize(pairs, 0);
        g_.IDF.resize(pairs, 0);
        g_.pairHasDE.resize(pairs, 0);
        g_.pairHasDF.resize(pairs, 0);
        bool de = line.code == "DE";
        char& seen = de ? g_.pairHasDE[n] : g_.pairHasDF[n];
        if (seen) ++repeatedDummies_;
        seen = 1;
        // A DE line makes its effort known and keeps its flow in IDF[n]; a DF line does the
        // reverse with IDE[n].
        if (de) {
          g_.assign(effortOf(b1), "DE(" + num + ")");
          g_.IDF[n] = flowOf(b1);
        } else {
          g_.assign(flowOf(b1), "DF(" + num + ")");
          g_.IDE[n] = effortOf(b1);
        }
        g_.dummies.push_back({kind, b1, listName, line.nameField});
        return true;
      }
    }
    return true;
  }

  // Every dummy name must be used by exactly one "DE" and one "DF" line.
  bool checkDummies() {
    // NDUM counts every DE/DF line. DE A, DF A, DE B, DF B gives 4 = 2*2 with no repeat. DE A, DE
    // A, DF B, DF B also gives 4 but 2 repeats, so it fails.
    if (g_.NDUM == 2 * g_.NKIND(kDummy) && repeatedDummies_ == 0) return true;
    t_.dialect.wrongDummies(t_, g_.NKIND(kDummy));
    return false;
  }

  Translation& t_;
  BondGraph& g_;
  bool full_;
  int repeatedDummies_ = 0;
  std::vector<int> ends_;  // per bond: the fields that named it so far
};

}  // namespace

// The scratch graph is thrown away; this pass only applies the line rules and limits while
// advancing the reader.
bool countBondSection(Translation& t) {
  BondGraph scratch;
  return BondSectionReader(t, scratch, false).read();
}

// States are numbered from 1 in line order, and each gets one system variable line with its bond
// name as first written.
bool readBondSection(Translation& t) {
  if (!BondSectionReader(t, t.graph, true).read()) return false;
  int s = 0;
  for (const auto& e : t.graph.states)
    t.systemVariables +=
        t.emitter.systemVariableLine(++s, e.kind == kCI, t.graph.BNAME[e.bond], e.nameField);
  t.dialect.printTables(t);
  return true;
}

}  // namespace kirn
