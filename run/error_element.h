// Which element of the drawn model a failed run's messages point at, so that the window can
// select it: the compiler names a line of the generated source, which lies in an element's
// function (R2, L1, TF1...); the translator names elements by their code ("RE2"); the checks
// by their label ("R2").
#pragma once

#include <string>

#include "bond_graph_model.h"

/// The element (an index of `model`) that `messages` point at, or -1: the element function
/// around the first line the compiler names in "temp.c" or "temp.f" ("temp.c:37:"; `source`
/// is that file's text), else the first element named by its code and number ("RE2"), else the
/// first named by its label ("R2").
int elementNamedByRunError(const BondGraphModel& model, const std::string& messages,
                           const std::string& source);
