// Which element each output of a run belongs to, from the model the run was made from: the
// model description "temp.KIR" (its bond section) or the translator's list of state
// variables "sysvar.txt". Legends then read "FL3 (I1)" where the results only say "FL3".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The elements on each bond, by bond number: "I1", "R2", "SE1"..., junctions left out. Of
/// the elements on a bond, the one-port ones are named, else the two-ports ("TF1"). From the
/// bond section of a model description; empty when there is none.
std::map<int, std::string> modelBondElements(std::string_view kir);

/// The output labels of a model description's output section ("FL3", "EN2"), in order.
std::vector<std::string> modelOutputs(std::string_view kir);

/// The elements holding the states, by bond number, from "sysvar.txt" ("X[0] e3_L1" is I1 on
/// bond 3, "X[1] f5_C2" is C2 on bond 5).
std::map<int, std::string> stateBondElements(std::string_view sysvar);

/// The element of an output label such as "FL3" or "EN12" (a variable code and a bond
/// number); empty when the label is no such name or the bond has no known element.
std::string elementOfOutput(const std::string& label, const std::map<int, std::string>& elements);
