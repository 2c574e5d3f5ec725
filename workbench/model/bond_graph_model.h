// The workbench's in-memory bond graph: fixed-capacity element and bond tables and the
// operations that keep elements, ports and bonds consistent.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "element_kind.h"
#include "fixed_text.h"

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

inline constexpr int kMaxElements = 500;
inline constexpr int kMaxBonds = 500;
inline constexpr int kPortCount = 8;
inline constexpr int kNoPort = 8;  ///< "no port" where a port is searched for
inline constexpr int kMaxUseVars = 20;
inline constexpr int kMaxFbVars = 20;
inline constexpr int kMaxOutputs = 100;
inline constexpr int kSpareTextSlots = 10;
inline constexpr int kSavedSpareTextSlots = 8;
inline constexpr int kFontSize = 30;  ///< label font height and element height

/// Opposite port: p+4 for p < 4, p-4 otherwise.
inline constexpr int OppositePort(int port) { return port < 4 ? port + 4 : port - 4; }

/// The bytes of the used-variable types as stored (CP932): "整数" (integer) and "実数" (real).
inline constexpr std::string_view kIntegerTypeText = "\x90\xae\x90\x94";
inline constexpr std::string_view kRealTypeText = "\x8e\xc0\x90\x94";

struct Element {
  ElementKind kind = ElementKind::C;
  int number = 0;
  int width = 0;
  int height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  std::array<int, kPortCount> portBond{};
  std::array<int, kPortCount> portUsed{};
  std::array<int, kPortCount> portPeer{};
  std::array<int, kPortCount> portIsHead{};
  int numbered = 0;
  FixedText<410> parName;
  FixedText<610> parValue;
  FixedText<560> parUnit;
  FixedText<810> parComment;
  std::array<FixedText<60>, kSpareTextSlots> spareText;
  FixedText<50> spareName;
  FixedText<50> spareValue;
  FixedText<80> spareNote;
  FixedText<2100> equation;
  std::array<int, 8> spareFlag{};
  int useVarCount = 0;
  int fbVarCount = 0;
  std::array<FixedText<10>, kMaxUseVars> useVarType;
  std::array<FixedText<10>, kMaxUseVars> useVarName;
  std::array<FixedText<15>, kMaxUseVars> useVarComment;
  std::array<FixedText<10>, kMaxFbVars> fbName;
  std::array<FixedText<15>, kMaxFbVars> fbVar;
  std::array<FixedText<5>, kMaxFbVars> fbBond;
  int fbWarn = 0;
  int expUsed = 0;
  FixedText<800> expCode;
  FixedText<256> expFile;

  bool hasBond() const;
  /// Number of used ports.
  int bondTotal() const;
};

struct Bond {
  int head = 0;
  int tail = 0;
  int headPort = 0;
  int tailPort = 0;
  std::array<Point, 4> hitPoly{};
  std::array<int, 4> spare{};
  int strokeAtHead = 0;
  int hasInit = 0;
  FixedText<8> initName;
  FixedText<20> initValue;
};

inline constexpr std::string_view kDefaultStartTime = "0.00000E+00";
inline constexpr std::string_view kDefaultEndTime = "1.00000E+00";
inline constexpr std::string_view kDefaultTimeStep = "1.00000E-05";
inline constexpr std::string_view kDefaultOutputPoints = "1000";
inline constexpr std::string_view kDefaultInitValue = "0.0000000E+00";

/// What DefaultStroke decides for a new bond.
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
  int autoTimeStep = 0;
  int elementCount = 0;
  int bondCount = 0;
  std::array<int, kElementKindCount> kindCounter{};
  /// Lowest bond index removed together with an element since the last MarkStaleFeedback.
  int lowestDeleted = 1000;
  /// The element whose box is out of the occupied area while it is moved, or -1.
  int liftedElement = -1;

  /// Empty the model (New): elements, bonds, numerical conditions and outputs; kindCounter stays.
  void ResetModel();

  /// Place an element of `kind` with its box centred at (x, y). Return its index, or -1 when
  /// refused: silently (empty *err) when the box would overlap a placed element, with a
  /// message in *err when the element table is full.
  int PlaceElement(ElementKind kind, int x, int y, std::string* err);

  /// True when the box intersects the box of any placed element except the lifted one.
  bool Overlaps(int left, int top, int right, int bottom) const;

  Point PortAnchor(int element, int port) const;

  /// Make a bond from port `tailPort` of `tail` to port `headPort` of `head` with its causal
  /// stroke at the head end when `strokeAtHead` is 1. The caller has checked the editing
  /// rules (free ports, junction at one end). Return the new index, or -1 with a message in
  /// *err when the bond table is full.
  int AddBond(int tail, int tailPort, int head, int headPort, int strokeAtHead, std::string* err);

  /// Remove element i and every bond attached to it; lower the indices above.
  void DeleteElement(int i);
  /// Remove bond j; lower the indices above.
  void DeleteBond(int j);
  /// Mark every element with a feedback bond number above lowestDeleted; reset lowestDeleted.
  void MarkStaleFeedback();

  /// "C1", "SE12", or the bare junction label "0" / "1".
  std::string ElementLabel(int i) const;
  /// The element of kind C to GY whose label is `label`, or -1.
  int FindElementByLabel(std::string_view label) const;

  /// Lowest element index whose box contains p (right and bottom exclusive), or -1.
  int HitElement(Point p) const;
  /// Lowest bond index whose hit area contains p, or -1.
  int HitBond(Point p) const;
  /// Recompute the hit polygon of bond j from the current element positions.
  void RebuildHitArea(int j);
  /// Recompute the hit polygons of every bond attached to element i.
  void RebuildHitAreasOf(int i);
  /// True when some bond joins elements a and b.
  bool Joined(int a, int b) const;

  /// Prepare the initial value of bond j: set initKind and initName when one end is a C or
  /// an I and return true; return false (nothing changed) otherwise.
  bool PrepareInitialValue(int j);
  /// OK of the initial value dialog on bond j: with `given`, hasInit = 1 and initValue =
  /// `value`; without, hasInit = 0 and initValue is kept. Return false with a message
  /// (nothing changed) when a given value does not pass InitialValueFits.
  bool SetInitialValue(int j, bool given, std::string_view value, std::string* err);

  // Variable tables, output list and texts. Each returns false with a message in *err when
  // a table is full or a text is longer than its field; nothing is changed then.
  bool AddUseVar(int i, std::string_view type, std::string_view name, std::string_view comment,
                 std::string* err);
  void DeleteUseVar(int i, int k);
  bool AddFbVar(int i, std::string_view name, std::string_view var, std::string_view bond,
                std::string* err);
  void DeleteFbVar(int i, int k);
  bool AddOutput(std::string_view name, std::string_view bond, std::string* err);
  void DeleteOutput(int k);
  void ClearOutputs();
  /// Store the texts of the element parameter dialog (OK); the legacy texts become empty.
  bool SetElementTexts(int i, std::string_view equation, std::string_view parName,
                       std::string_view parValue, std::string_view parUnit,
                       std::string_view parComment, std::string* err);
  /// OK of the numerical conditions dialog. Refused (see NumericalConditionsFit) when the
  /// texts would not read back from the model description file as four fields.
  bool SetNumericalConditions(std::string_view start, std::string_view end, std::string_view step,
                              std::string_view points, std::string* err);

 private:
  void clearElement(Element& e);
  int freeNumber(ElementKind kind) const;
};

/// The numerical conditions are written into one line of the model description file in
/// columns of 19, 19 and 16 characters; the translator reads fields ended by blanks, the number
/// of output points at most 9 characters. Return false with a message when a text is empty,
/// holds a blank or a control character, or fills its column (start and end time at most 18
/// characters, time step 15, output points 9), since the fields would then run together.
bool NumericalConditionsFit(std::string_view start, std::string_view end, std::string_view step,
                            std::string_view points, std::string* err);

/// The translator reads an initial value from columns 8 to 20 of its line. Return false with
/// a message when `value` is empty, holds a blank or a control character, or is longer than
/// those 13 columns (it would be cut there without a word).
bool InitialValueFits(std::string_view value, std::string* err);

/// The translators read parameter and feedback names from six columns and a parameter value up to
/// the blank that the padding of its column leaves (15 characters for Fortran). Return false with
/// a message when a name is longer than 6 characters or holds a blank or a control character, or
/// when a non-empty value is longer than 15 characters or holds one (a longer name would be cut
/// and a longer value would run into the unit).
bool ParameterNameFits(std::string_view name, std::string* err);
bool ParameterValueFits(std::string_view value, std::string* err);

/// Where the causal stroke of a new bond goes, from the kinds of its head and tail.
StrokeRule DefaultStroke(ElementKind headKind, ElementKind tailKind);
