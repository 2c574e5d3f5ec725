// Element kinds of the bond graph and the one table of their properties.
#pragma once

#include <array>
#include <string_view>

enum class ElementKind : int {
  C = 0,
  I = 1,
  R = 2,
  SE = 3,
  SF = 4,
  TF = 5,
  GY = 6,
  ZeroJunction = 7,
  OneJunction = 8,
};

inline constexpr int kElementKindCount = 9;

/// Properties of one kind. Indexed by the kind's value; keep in step with ElementKind.
struct ElementKindInfo {
  std::string_view label;  ///< label on the canvas and in texts ("C" ... "1")
  std::string_view code;   ///< two-letter code of the model description file (`Element_Char`)
  double widthFactor;      ///< box width = trunc(fontSize * widthFactor) (+ number room)
  bool numbered;           ///< label carries the number (kinds C to GY)
  bool onePort;            ///< takes at most one bond (C, I, R, SE, SF)
};

inline constexpr std::array<ElementKindInfo, kElementKindCount> kElementKinds = {{
    {"C", "CI", 0.6, true, true},
    {"I", "II", 0.3, true, true},
    {"R", "RE", 0.6, true, true},
    {"SE", "SE", 1.1, true, true},
    {"SF", "SF", 1.0, true, true},
    {"TF", "TF", 1.1, true, false},
    {"GY", "GY", 1.3, true, false},
    {"0", "ZJ", 0.5, false, false},
    {"1", "OJ", 0.5, false, false},
}};

inline constexpr const ElementKindInfo& kindInfo(ElementKind kind) {
  return kElementKinds[static_cast<int>(kind)];
}

inline constexpr bool isJunction(ElementKind kind) { return !kindInfo(kind).numbered; }
