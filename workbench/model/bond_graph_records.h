// The records of the drawing (elements, bonds, points), their table sizes and the port
// numbering; shared by the model and the editing geometry.
#pragma once

#include <array>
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
inline constexpr int oppositePort(int port) { return port < 4 ? port + 4 : port - 4; }

/// The bytes of the used-variable types as stored (CP932): "整数" (integer) and "実数" (real).
inline constexpr std::string_view kIntegerTypeText = "\x90\xae\x90\x94";
inline constexpr std::string_view kRealTypeText = "\x8e\xc0\x90\x94";

/// A variable the characteristic equation uses besides the parameters (C only declares it).
struct UsedVariable {
  FixedText<10> type;  ///< kIntegerTypeText or kRealTypeText
  FixedText<10> name;
  FixedText<15> comment;
};

/// A name the equation reads for a quantity of another bond.
struct FeedbackVariable {
  FixedText<10> name;
  FixedText<15> var;  ///< the quantity, one of the first four kVariableKinds names
  FixedText<5> bond;  ///< the bond number as typed
};

struct Element {
  ElementKind kind = ElementKind::C;
  int number = 0;
  int width = 0;
  int height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  std::array<int, kPortCount> portBond{};
  std::array<bool, kPortCount> portUsed{};
  std::array<int, kPortCount> portPeer{};
  std::array<bool, kPortCount> portIsHead{};  ///< the bond at the port points at this element
  bool numbered = false;
  FixedText<410> parName;
  FixedText<610> parValue;
  FixedText<560> parUnit;
  FixedText<810> parComment;
  std::array<FixedText<60>, kSpareTextSlots> spareText;
  FixedText<50> spareName;
  FixedText<50> spareValue;
  FixedText<80> spareNote;
  FixedText<2100> equation;
  std::array<bool, 8> spareFlag{};
  int useVarCount = 0;
  int fbVarCount = 0;
  std::array<UsedVariable, kMaxUseVars> useVars;    ///< the first useVarCount are in use
  std::array<FeedbackVariable, kMaxFbVars> fbVars;  ///< the first fbVarCount are in use
  bool fbWarn = false;      ///< a feedback bond number may name another bond after a deletion
  bool expUsed = false;     ///< SE or SF driven by the data file `expFile` through `expCode`
  FixedText<1200> expCode;  // room for the data checks beside the longest file name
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
  bool strokeAtHead = false;  ///< the causal stroke is drawn at the head end
  bool hasInit = false;       ///< the initial value is written to the model description
  FixedText<8> initName;
  FixedText<20> initValue;
};
