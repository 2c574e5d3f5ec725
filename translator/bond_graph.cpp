// The bond graph tables and the lookups by name.
#include "bond_graph.h"

#include "text.h"

namespace kirn {

// Indexed by Kind. Entry 0 and kDummy carry no letter or arguments, and elementKindOfCode searches
// only kSE to kGY, so their codes "  " and "D*" never match input text. The letter starts
// generated expressions: an SE element with index 1 gives "E1()".
const KindInfo kKinds[9] = {
    {"  ", "", ""},
    {"SE", "E", "()"},
    {"SF", "F", "()"},
    {"RE", "R", "(double J,double Z)"},
    {"CI", "C", "(double Z)"},
    {"II", "L", "(double Z)"},
    {"TF", "TF", "()"},
    {"GY", "GY", "()"},
    {"D*", "", ""},
};

// Row order must follow enum Relation, because addElement casts the row index to Relation. RE
// contributes one row, and TF and GY contribute two each. For example, the forward form "$/TF#()"
// with n "2" and x "e3" gives "e3/TF2()".
const RelationKind kRelations[6] = {
    // code  element  cause   effect       forward     backward    echo
    {"RE", kRE, false, true, 1, "R#(0,$)", "R#(1,$)", false},   // effort from flow
    {"TE", kTF, true, true, 2, "$/TF#()", "TF#()*$", false},    // e1 = TF e2
    {"TF", kTF, false, false, 2, "TF#()*$", "$/TF#()", false},  // q2 = TF q1
    {"GE", kGY, true, false, 2, "$/GY#()", "GY#()*$", true},    // e1 = GY q2
    {"GF", kGY, false, true, 2, "GY#()*$", "$/GY#()", false},   // e2 = GY q1
    {"EQ", kNoKind, false, false, 0, nullptr, nullptr, false},
};

std::string relationExpression(const char* form, const std::string& n, const std::string& x) {
  std::string s;
  for (const char* c = form; *c; ++c) {
    if (*c == '#')
      s += n;
    else if (*c == '$')
      s += x;
    else
      s += *c;
  }
  return s;
}

// Entry 0 and kDummy lie outside the loop range, so they can never be returned.
int elementKindOfCode(std::string_view code) {
  for (int k = kSE; k <= kGY; ++k)
    if (code == kKinds[k].code) return k;
  return kNoKind;
}

// Names are stored padded with blanks, and the trailing blanks are cut here, so "1       " gives
// "CI1". For an all-blank name, find_last_not_of returns npos, npos + 1 wraps to 0, and the result
// is just the code. An index out of range also gives the code alone.
std::string elementLabel(const BondGraph& g, ElementRef e) {
  std::string label = kKinds[e.kind].code;
  if (e.index >= 1 && e.index <= g.NKIND(e.kind)) {
    const std::string& name = g.NCNAME[e.kind][e.index];
    label += name.substr(0, name.find_last_not_of(' ') + 1);
  }
  return label;
}

// Each kind starts with an unused entry 0, so element indices start at 1 and NKIND is size - 1.
BondGraph::BondGraph() {
  for (auto& names : NCNAME) names.assign(1, "");
}

// Linear search; the first bond whose leading value matches wins, so two spellings of the same
// number name one bond.
int BondGraph::findBond(std::string_view name) const {
  int value = leadingInteger(name);
  for (int b = 1; b <= NBOND(); ++b)
    if (leadingInteger(BNAME[b]) == value) return b;
  return 0;
}

// variables() already counts the new bond, so IAD and IB grow to hold its effort 2b-1 and flow 2b.
// The new entries start at 0, meaning unknown and not propagated.
int BondGraph::addBond(std::string_view name) {
  BNAME.emplace_back(name);
  IAD.resize(variables() + 1, 0);
  IB.resize(variables() + 1, 0);
  return NBOND();
}

// The key is the first 4 characters padded to 4, then 4 blanks, so 8 in all: "R12345" becomes
// "R123    ". Only the first 4 characters are compared. The smallest duplicate result is -1, so a
// negative value never collides with the 0 of "not found".
int BondGraph::registerElement(int kind, std::string_view name) {
  std::string key = padRight(name.substr(0, 4), 4) + "    ";
  auto& names = NCNAME[kind];
  for (size_t i = 1; i < names.size(); ++i)
    if (names[i].compare(0, 4, key, 0, 4) == 0) return -static_cast<int>(i);
  names.push_back(key);
  return NKIND(kind);
}

// The comparison covers all 8 characters, so because stored keys end in 4 blanks, `name8` must be
// blank in columns 5-8 to match.
int BondGraph::findElement(int kind, std::string_view name8) const {
  const auto& names = NCNAME[kind];
  for (size_t i = 1; i < names.size(); ++i)
    if (names[i] == name8) return static_cast<int>(i);
  return 0;
}

// The four vectors are parallel and always grow together; NREL() counts them.
void BondGraph::addRelation(Relation rel, int cause, int effect, const std::string& num) {
  IS.push_back(cause);
  ID.push_back(effect);
  REL.push_back(rel);
  NUM.push_back(num);
}

int BondGraph::addIntegral(std::string name, int integrand, int factor) {
  NIN.push_back(std::move(name));
  NIG1.push_back(integrand);
  NIG2.push_back(factor);
  return NINTV();
}

int BondGraph::findIntegral(std::string_view name) const {
  for (int k = 1; k <= NINTV(); ++k)
    if (NIN[k] == name) return k;
  return 0;
}

// The store line is 1-based (the size after the push), so IAD 0 still means "none". Each call
// appends a new line even when v already had one.
void BondGraph::assign(int v, std::string text) {
  store.push_back(std::move(text));
  IAD[v] = static_cast<int>(store.size());
}

}  // namespace kirn
