// The bond graph tables: bonds, elements by kind, relations, junctions, variables.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kirn {

/// Element kinds 1-8. Index 0 is unused.
enum Kind { kNoKind = 0, kSE = 1, kSF, kRE, kCI, kII, kTF, kGY, kDummy };

/// Per kind: the code (`NID`), the letter of generated names (`VNAML`) and the parameter list of
/// the element function (`VNAMR`).
struct KindInfo {
  const char* code;
  const char* letter;
  const char* arguments;
};
extern const KindInfo kKinds[9];

/// Kind 1-7 of an element code ("SE" ... "GY"), 0 for any other text.
int elementKindOfCode(std::string_view code);

/// An element by its kind and its index within the kind.
struct ElementRef {
  int kind;
  int index;
  auto operator<=>(const ElementRef&) const = default;
};

/// Kinds of one-to-one relation, in the order of kRelations.
enum Relation { kRelRE, kRelTE, kRelTF, kRelGE, kRelGF, kRelEQ };

/// A relation kind: the element that gives it, its natural direction (cause -> effect, both the
/// effort or flow of port 1 or 2 of the element), and the expression that the solver derives
/// when it uses the relation forward (the effect from the cause) or backward (the cause from the
/// effect). In a form, "#" stands for the element index and "$" for the known expression. A
/// junction's "EQ" relations join consecutive bonds and share the known expression (no form).
struct RelationKind {
  const char* code;   ///< `REL` as listed
  int kind;           ///< element kind that gives the relation (kNoKind for "EQ")
  bool causeEffort;   ///< cause: effort (else flow) of port 1
  bool effectEffort;  ///< effect: effort (else flow) ...
  int effectPort;     ///< ... of port 1 or 2
  const char* forward;
  const char* backward;
  bool echoBackward;  ///< the backward expression is also printed on the listing
};
extern const RelationKind kRelations[6];

/// `form` with "#" replaced by the element index text `n` and "$" by the expression `x`.
std::string relationExpression(const char* form, const std::string& n, const std::string& x);

/// Bond b carries its effort, variable 2b-1, and its flow, variable 2b.
inline int effortOf(int b) { return 2 * b - 1; }
inline int flowOf(int b) { return 2 * b; }
inline int bondOf(int v) { return (v + 1) / 2; }

/// One entry of the input, state or dummy list of the listing.
struct ListEntry {
  int kind;               ///< element kind (kDummy for "DE"/"DF" lines)
  int bond;               ///< bond number
  std::string name;       ///< kind code + name field, e.g. "SE1   "
  std::string nameField;  ///< the 4-character name field
};

/// All tables, indexed from 1 as in the listing (entry 0 unused).
struct BondGraph {
  std::vector<std::string> BNAME{""};              ///< bond names as first written
  std::array<std::vector<std::string>, 9> NCNAME;  ///< per kind: element names, 8 characters

  // One-to-one relations, in the order added.
  std::vector<int> IS{0}, ID{0};      ///< cause and effect variable
  std::vector<Relation> REL{kRelEQ};  ///< kind
  std::vector<std::string> NUM{""};   ///< element index text

  // Junctions: per junction its bonds' variables and signs, in line order.
  std::vector<std::vector<int>> IVN{{}}, ISG{{}};
  std::vector<bool> zeroJunction{false};

  // Per variable 1 ... 2*NBOND.
  std::vector<int> IAD{0};  ///< store line of its expression, 0 = none
  std::vector<char> IB{0};  ///< 1 once propagated

  // Integral variables (states first): name "DP"/"MN"/"EN" + bond number, integrand, factor.
  std::vector<std::string> NIN{""};
  std::vector<int> NIG1{0}, NIG2{0};
  int NSTATE = 0;

  // Dummy pairs: IDE = effort variable of the "DF" bond, IDF = flow variable of the "DE" bond.
  std::vector<int> IDE{0}, IDF{0};
  std::vector<char> pairHasDE{0}, pairHasDF{0};
  int NDUM = 0;

  std::vector<ListEntry> inputs, states, dummies;

  /// Expression store: line k holds store[k - 1].
  std::vector<std::string> store;

  BondGraph();
  int NBOND() const { return static_cast<int>(BNAME.size()) - 1; }
  int NREL() const { return static_cast<int>(IS.size()) - 1; }
  int NJUNC() const { return static_cast<int>(IVN.size()) - 1; }
  int NKIND(int kind) const { return static_cast<int>(NCNAME[kind].size()) - 1; }
  int NINTV() const { return static_cast<int>(NIN.size()) - 1; }
  int variables() const { return 2 * NBOND(); }

  /// Bond number of a name, compared by the value of its leading digits; 0 when unknown.
  int findBond(std::string_view name) const;
  /// Append a bond named `name`; return its number.
  int addBond(std::string_view name);
  /// Register an element name (its first 4 characters) for a kind. Return its new index, or
  /// -i when entry i already holds that name.
  int registerElement(int kind, std::string_view name);
  /// Index of the element of `kind` whose 8-character name equals `name8`, 0 when none.
  int findElement(int kind, std::string_view name8) const;

  /// Add a relation of kind `rel` from `cause` to `effect`.
  void addRelation(Relation rel, int cause, int effect, const std::string& num);
  /// Add an integral variable; return its number.
  int addIntegral(std::string name, int integrand, int factor);
  /// Number of the integral variable named `name`, 0 when none.
  int findIntegral(std::string_view name) const;

  bool known(int v) const { return IAD[v] != 0; }
  const std::string& expression(int v) const { return store[IAD[v] - 1]; }
  /// Store `text` as the expression of v.
  void assign(int v, std::string text);
  /// Give w the same store line as v.
  void share(int w, int v) { IAD[w] = IAD[v]; }
};

/// How messages name an element: its code and its name as written, e.g. "CI1".
std::string elementLabel(const BondGraph& g, ElementRef e);

}  // namespace kirn
