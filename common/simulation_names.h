// Names the simulation program already gives a meaning: a parameter, reference or feedback name
// typed for an element must not be one of them. Both translators refuse such a name, and the
// workbench refuses it where it is typed.
#pragma once

#include <span>
#include <string_view>

#include "compiler_type.h"

/// How a typed name ends up in the simulation source.
enum class NameUse {
  kReplaced,  ///< a parameter or reference name: replaced by its array element in the statements
  kDeclared,  ///< a feedback name: a variable of its own (in C a global of the whole source)
};

/// True when `name` would collide with a name of the simulation program of `language`:
/// - always: the names the generated source and the integrator share (T, X, H, PA, DX, OP, XX,
///   DE, DF), the generated routines (FUNC, FU, and DOUT, DSIGN, main in C; OUT, ND, NOUT in
///   Fortran) and the arguments of the element's own function (`arguments`: J and Z of a
///   resistor, Z of a C or I element), which a statement of the element would overwrite or lose;
/// - for a feedback name also the element functions (E1, F2, R3, C4, L5, TF6, GY7 ...) and, in C,
///   every other name the source sees at file scope or the integrator links against: the C
///   keywords, the names of <math.h> and <stdio.h> (y0, y1, j0, gamma, printf ...) and the C
///   library functions the integrator calls.
/// Fortran ignores case, so there `t` is T.
bool isSimulationName(std::string_view name, CompilerType language, NameUse use,
                      std::span<const std::string_view> arguments = {});

/// The arguments of the element function of a kind by its file code ("RE", "CI", "II" ...):
/// J and Z for a resistor, Z for a C or I element, none for the others.
std::span<const std::string_view> elementArguments(std::string_view code);
