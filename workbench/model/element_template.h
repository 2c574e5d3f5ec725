// What a new element's parameter dialog starts with: the characteristic equation of its kind
// and one named parameter with a default value, so that a drawn model runs before any equation
// is typed.
#pragma once

#include <string>

#include "bond_graph_records.h"
#include "compiler_type.h"

/// The five texts of the element parameter dialog, in the model's bytes (CR LF between lines).
struct ElementTexts {
  std::string equation;
  std::string parName;
  std::string parValue;
  std::string parUnit;
  std::string parComment;
};

/// The template of an element of `kind` numbered `number`, written for the translator of
/// `compilerType` (C statements, or fixed-form Fortran from column 7). The parameter carries the
/// element's number ("Res2" for R2), so that two elements of a kind never share a parameter,
/// and always fits a parameter name (6 characters): "E0_12", and for a number too long for the
/// usual name the lower-case label ("se1234"). The resistor's law answers both causal forms the
/// translator asks for (J = 0: effort from flow Z; J = 1: flow from effort Z). Junctions have
/// no template (all texts empty).
ElementTexts elementTemplate(ElementKind kind, int number, CompilerType compilerType);

/// True when the element has neither a characteristic equation nor parameters: the dialog then
/// offers the template.
bool hasNoEquationOrParameters(const Element& e);
