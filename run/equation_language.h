// Which language the characteristic equations of a model description look written in, so that
// a run can say so when the other language was chosen (gfortran's "Invalid character in name"
// does not tell the user that the equations are C).
#pragma once

#include <string>
#include <string_view>

#include "compiler_type.h"

enum class EquationLanguage { Unknown, C, Fortran };

/// The language of the equation lines of `kir` (a model description file: the lines of the
/// definition blocks other than the element's name, "PA:", "FB:" and "EOD"), from marks only
/// one language has: C's ";" at a line end, "==", "!=", "&&", "||" and braces; Fortran's dot
/// operators (".EQ.", ".AND." ...), "THEN" / "END IF" and continuation lines (a mark in column 6
/// after five blanks). Unknown when no line or lines of both languages show marks.
EquationLanguage equationLanguage(std::string_view kir);

/// When the equations of `kir` look written in the other language than `chosen`: the sentence
/// that says so ("特性式はC言語の書き方に見えます (Fortranが選ばれています)．"); else "".
std::string languageMismatch(std::string_view kir, CompilerType chosen);
