// Generates the largest model description the translator's limits allow, as the workbench
// writes it.
#pragma once

#include <string>

namespace kirn::bench {

/// 40 subsystems of 10 bonds each: an effort source into a 1-junction with an inertia, a
/// resistor and a dummy effort; the junction feeds a 0-junction with a capacitor, a flow source,
/// a dummy flow and a transformer (odd subsystems) or gyrator (even ones) loaded by a resistor.
/// Together: 400 bonds, 80 junctions, 80 states, 80 inputs, 80 dummy lines, 100 outputs,
/// 100 integral variables, 99 parameters, 29 reference names and 99 feedback names. Every block
/// but a capacitor's reads the capacitor's effort back; a capacitor's block reads its charge.
std::string largestModel();

}  // namespace kirn::bench
