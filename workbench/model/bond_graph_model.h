// The workbench's in-memory bond graph: fixed-capacity element and bond tables and the
// operations that keep elements, ports and bonds consistent.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bond_graph_records.h"
#include "compiler_type.h"

inline constexpr std::string_view kDefaultStartTime = "0.00000E+00";
inline constexpr std::string_view kDefaultEndTime = "1.00000E+00";
inline constexpr std::string_view kDefaultTimeStep = "1.00000E-05";
inline constexpr std::string_view kDefaultOutputPoints = "1000";
inline constexpr std::string_view kDefaultInitValue = "0.0000000E+00";

/// What defaultStroke decides for a new bond.
enum class StrokeRule { AtTail = 0, AtHead = 1, Ask = 2 };

/// The model the user draws. Indices are positions 0..count-1 in creation order; the bond
/// number a user sees is index + 1. Every adding operation checks the capacities and refuses
/// with a message instead of writing past a table.
class BondGraphModel {
 public:
  BondGraphModel();

  std::array<Element, kMaxElements> elements;
  std::array<Bond, kMaxBonds> bonds;
  FixedText<20> startTime, endTime, timeStep, outputPoints;
  int outCount = 0;
  std::array<FixedText<20>, kMaxOutputs> outName;
  std::array<FixedText<5>, kMaxOutputs> outBond;
  FixedText<20> outFileName;
  int initKind = 0;
  bool autoTimeStep = false;
  /// With autoTimeStep: the stiff integrator (rungestiff) instead of the automatic step. Like
  /// autoTimeStep, a choice of the session, not part of the model file.
  bool stiffSolver = false;
  int elementCount = 0;
  int bondCount = 0;
  std::array<int, kElementKindCount> kindCounter{};
  /// Lowest bond index removed together with an element since the last markStaleFeedback.
  int lowestDeleted = 1000;

  /// Empty the model (New): elements, bonds, numerical conditions and outputs; kindCounter stays.
  void resetModel();

  /// Place an element of `kind` with its box centred at (x, y). Return its index, or -1 when
  /// refused: silently (empty *err) when the box would overlap a placed element other than
  /// `lifted` (the one being moved, or -1), with a message in *err when the element table is
  /// full.
  int placeElement(ElementKind kind, int x, int y, std::string* err, int lifted = -1);

  /// True when the box intersects the box of any placed element except `except`.
  bool overlaps(int left, int top, int right, int bottom, int except = -1) const;

  Point portAnchor(int element, int port) const;

  /// Make a bond from port `tailPort` of `tail` to port `headPort` of `head` with its causal
  /// stroke at the head end when `strokeAtHead` is true. The caller has checked the editing
  /// rules (free ports, junction at one end). Return the new index, or -1 with a message in
  /// *err when the bond table is full.
  int addBond(int tail, int tailPort, int head, int headPort, bool strokeAtHead, std::string* err);

  /// Remove element i and every bond attached to it; lower the indices above. Return the
  /// outputs that went with the bonds (see deleteBond).
  std::vector<std::string> deleteElement(int i);
  /// Remove bond j; lower the indices above, and the numbers in the initial value names and
  /// the output list with them (initialValueName). The outputs of bond j go; they are returned
  /// as the output list shows them ("Effort 3"). An output whose bond text is not a number is
  /// kept as it stands.
  std::vector<std::string> deleteBond(int j);
  /// Mark every element with a feedback bond number above lowestDeleted; reset lowestDeleted.
  void markStaleFeedback();

  /// "C1", "SE12", or the bare junction label "0" / "1".
  std::string elementLabel(int i) const;
  /// The label, with a junction named by its kind and number ("0J2", "1J1") so that each
  /// element has a name of its own in lists.
  std::string elementName(int i) const;
  /// The two ends of bond j, tail first: "SE1-1J1".
  std::string bondEnds(int j) const;
  /// The element of kind C to GY whose label is `label`, or -1.
  int findElementByLabel(std::string_view label) const;

  /// Lowest element index whose box contains p (right and bottom exclusive), or -1.
  int hitElement(Point p) const;
  /// Lowest bond index whose hit area contains p, or -1.
  int hitBond(Point p) const;
  /// Recompute the hit polygon of bond j from the current element positions.
  void rebuildHitArea(int j);
  /// Recompute the hit polygons of every bond attached to element i.
  void rebuildHitAreasOf(int i);
  /// True when some bond joins elements a and b.
  bool joined(int a, int b) const;

  /// True when one end of bond j is a C or an I, so that it carries a state with an initial
  /// value.
  bool carriesState(int j) const;
  /// Prepare the initial value of bond j: set initKind and initName when one end is a C or
  /// an I and return true; return false (nothing changed) otherwise.
  bool prepareInitialValue(int j);
  /// OK of the initial value dialog on bond j: with `given`, hasInit and initValue =
  /// `value`; without, hasInit is cleared and initValue is kept. Return false with a message
  /// (nothing changed) when a given value does not pass initialValueFits for `compilerType`.
  bool setInitialValue(int j, bool given, std::string_view value, CompilerType compilerType,
                       std::string* err);

  // Variable tables, output list and texts. Each returns false with a message in *err when
  // a table is full or a text is longer than its field; nothing is changed then.
  bool addUseVar(int i, std::string_view type, std::string_view name, std::string_view comment,
                 std::string* err);
  void deleteUseVar(int i, int k);
  bool addFbVar(int i, std::string_view name, std::string_view var, std::string_view bond,
                std::string* err);
  void deleteFbVar(int i, int k);
  bool addOutput(std::string_view name, std::string_view bond, std::string* err);
  void deleteOutput(int k);
  void clearOutputs();
  /// Store the texts of the element parameter dialog (OK); the legacy texts become empty.
  /// Refused like a text too long for its field when a parameter's unit and comment would not
  /// be read whole by the translator (parameterCommentFits); the message names the line.
  bool setElementTexts(int i, std::string_view equation, std::string_view parName,
                       std::string_view parValue, std::string_view parUnit,
                       std::string_view parComment, std::string* err);
  /// OK of the numerical conditions dialog. Refused (see numericalConditionsFit) when the
  /// texts would not read back from the model description file as four fields by the
  /// translator of `compilerType`.
  bool setNumericalConditions(std::string_view start, std::string_view end, std::string_view step,
                              std::string_view points, CompilerType compilerType, std::string* err);

 private:
  void clearElement(Element& e);
  int freeNumber(ElementKind kind) const;
};

/// The name of the state whose initial value bond j carries: "DP" or "MN" (as its `initName`
/// begins) followed by the bond's number j + 1; `initName` as it stands when it names neither.
std::string initialValueName(const Bond& bond, int j);

/// Where the causal stroke of a new bond goes, from the kinds of its head and tail.
StrokeRule defaultStroke(ElementKind headKind, ElementKind tailKind);
