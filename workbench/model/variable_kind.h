// Kinds of bond quantities named in output and feedback variables, with their file codes.
#pragma once

#include <array>
#include <string_view>

struct VariableKindInfo {
  std::string_view name;  ///< as listed in the dialogs and stored in `outName` / `fbVar`
  std::string_view code;  ///< two-letter code of the model description file (`out_char`)
};

/// In dialog order. The first kFeedbackKindCount entries are the quantities a feedback
/// variable may read.
inline constexpr std::array<VariableKindInfo, 6> kVariableKinds = {{
    {"Effort", "EF"},
    {"Flow", "FL"},
    {"Momentum", "MN"},
    {"Displacement", "DP"},
    {"Power", "PW"},
    {"Energy", "EN"},
}};
inline constexpr int kFeedbackKindCount = 4;

/// Code of the output variable kind `name`; empty when the name is not one of the kinds.
inline constexpr std::string_view outputCode(std::string_view name) {
  for (const auto& k : kVariableKinds) {
    if (k.name == name) return k.code;
  }
  return {};
}

/// Code of the feedback quantity `name`; empty for anything but the first four kinds.
inline constexpr std::string_view feedbackCode(std::string_view name) {
  for (int i = 0; i < kFeedbackKindCount; ++i) {
    if (kVariableKinds[i].name == name) return kVariableKinds[i].code;
  }
  return {};
}
