// Checks over the whole drawing: junction causality, shared parameter values, and the two
// checks made before a model is written for the translator.
#pragma once

#include <string>
#include <vector>

#include "bond_graph_model.h"
#include "model_texts.h"

/// A 0-junction needs exactly one causal stroke at its end, a 1-junction all but one.
/// Return true when every junction is consistent; `marked` receives the others' indices.
bool checkJunctions(const BondGraphModel& model, std::vector<int>* marked);
/// Why junction `junction` is marked (UTF-8): its bonds, the bonds with their stroke at its
/// end, and how many there must be.
std::string junctionProblem(const BondGraphModel& model, int junction);

/// First pair of elements (C to GY, index order) that give the same parameter name
/// different values. Return false and fill *message (UTF-8) with the conflict; return true
/// with the "finished" text when there is none.
bool checkVariables(const BondGraphModel& model, std::string* message);

/// Characteristic-equation check: return false with the message (UTF-8) naming every
/// element C to GY whose equation is empty or holds blank lines only.
bool checkEquations(const BondGraphModel& model, std::string* message);

/// Connection check: return false with the message (UTF-8) for the first element without
/// any bond.
bool checkConnections(const BondGraphModel& model, std::string* message);
