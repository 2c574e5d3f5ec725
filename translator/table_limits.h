// Sizes of the bond graph tables and of the lines of the model description file. A model or a
// line beyond one of them is refused with a message; nothing is cut or overrun.
#pragma once

#include <cstddef>

namespace kirn::limits {

constexpr int kBonds = 999;           // distinct bond names
constexpr int kElementsPerKind = 99;  // element index text in generated names ("R99")
constexpr int kJunctions = 80;
constexpr int kBondFields = 11;     // bond fields on one bond-section line
constexpr int kInputs = 80;         // SE and SF lines
constexpr int kStates = 80;         // CI and II lines
constexpr int kDummyLines = 80;     // DE and DF lines
constexpr int kFeedbackNames = 99;  // distinct feedback names declared in the source

constexpr size_t kHeaderLine = 71;
constexpr size_t kOutputLine = 72;
constexpr size_t kOutputBondName = 8;
constexpr size_t kBodyLine = 199;   // element definition body lines
constexpr size_t kElementName = 8;  // element definition header name
constexpr size_t kConditionsLine = 71;
constexpr size_t kInitialLine = 71;
constexpr size_t kNumberText = 19;  // a real number written as text
constexpr size_t kCountText = 9;    // the number of output times
constexpr size_t kComment = 49;     // a parameter's comment

}  // namespace kirn::limits
