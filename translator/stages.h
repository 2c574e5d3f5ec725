// The stages of a translator run after the header line, in their order and with their gating.
#pragma once

#include <functional>
#include <string_view>

#include "translation.h"

namespace kirn {

/// Run the stages the section header line asks for (a stage runs when its keyword occurs anywhere
/// in `header`): "BOND" bond section, "SYMBOL" solving, "OUT" (only with "SYMBOL") output section,
/// "DEFIN" element definitions, with "OUT" and "DEFIN" the state equations, and with all four the
/// "PARM" numerical conditions and "INIT" initial values. Stage markers 2 to 9 are printed as the
/// stages end; `openBondSection` runs before the bond section is read. Return false after the
/// message of an error that stops the run.
bool runStages(Translation& t, std::string_view header,
               const std::function<bool()>& openBondSection);

}  // namespace kirn
