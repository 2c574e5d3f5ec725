// The texts the model description file carries in the translators' fields, and the checks that
// each reads back exactly as typed.
//
// ckirn3 reads fields ended by blanks: the numerical conditions (each at most 19 characters),
// a parameter value from column 12 up to the first blank (at most 19), the parameter's comment
// from column 28 to the line end (at most 49 after trailing blanks are dropped; a longer one
// stops the run), an initial value from column 8 to the line end. fkirn reads fixed columns:
// start time 1-15, end time 19-33, time step 37-51 and points 55-64 of the conditions line,
// a parameter value 12-26 and an initial value 8-22. Where the writer's padding puts a text
// decides how long it may be (model_description_writer.h has the layout).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bond_graph_records.h"
#include "compiler_type.h"

/// `text` without the blanks, tabs and CRs around it.
std::string_view trimBlanks(std::string_view text);

/// Lines of a multi-line text: every LF starts a new line; a line drops its LF and the CR
/// before it. An empty text has no lines.
std::vector<std::string_view> splitLines(std::string_view text);

/// Line k of an element's four parameter texts, as the writer pairs them: one per line of
/// `parName`; a missing line of the others counts as empty. Name and value are trimmed (the
/// blanks around them would only become padding or shift the value out of its field).
struct ParameterTexts {
  std::string_view name;
  std::string_view value;
  std::string_view unit;
  std::string_view comment;
};
std::vector<ParameterTexts> parameterTexts(const Element& e);

/// fkirn reads a real number written without a decimal point or an exponent with 8 implied
/// decimal places (25 as 0.00000025), so with Fortran such a text is refused unless it is zero.
///
/// Start time, end time, time step and number of output points: not empty, no blank or control
/// character, and short enough to stay in their fields (C: 18, 18, 15 and 9 characters, one
/// less than their columns so that a blank follows; Fortran: 14, 13, 12 and 9). Return false
/// with a message stating the limit otherwise.
bool numericalConditionsFit(std::string_view start, std::string_view end, std::string_view step,
                            std::string_view points, CompilerType compilerType, std::string* err);

/// An initial value: not empty, no blank or control character; C reads it to the line end
/// (the field holds 19 characters), Fortran from 15 columns.
bool initialValueFits(std::string_view value, CompilerType compilerType, std::string* err);

/// A parameter name of an element of `kind`: at most 6 characters, no blank or control
/// character, and no name the simulation program of `compilerType` already uses (T, X, PA ...,
/// the arguments of the element's function: isSimulationName). An empty name is left to the
/// caller.
bool parameterNameFits(std::string_view name, CompilerType compilerType, ElementKind kind,
                       std::string* err);

/// A feedback name of an element of `kind`: as a parameter name, and since the variable is
/// declared in the source, neither an element function's name (C1, TF2 ...) nor, in C, a C
/// keyword or a name of the C library the source includes or the integrator links.
bool feedbackNameFits(std::string_view name, CompilerType compilerType, ElementKind kind,
                      std::string* err);

/// With Fortran, no line of an equation may reach past column 72 (fkirn reads no further and
/// refuses the model); the message names the line. Anything goes with C.
bool equationLinesFit(std::string_view equation, CompilerType compilerType, std::string* err);

/// A parameter value: not empty (the translators would read 0), no blank or control character,
/// at most 15 characters; C also reads 16 when the unit line is empty, since a blank then still
/// follows the value.
bool parameterValueFits(std::string_view value, std::string_view unit, CompilerType compilerType,
                        std::string* err);

/// ckirn3 reads the unit, padded to 15, and the comment together as the parameter's comment:
/// at most 49 characters once trailing blanks are dropped, so a comment of at most 34 bytes
/// beside a short unit.
bool parameterCommentFits(std::string_view unit, std::string_view comment, std::string* err);
