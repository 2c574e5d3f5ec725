// The code block that makes an effort or flow source follow measured data: read a ".dat"
// file once, then interpolate linearly in time. Copied into the element's definition block
// before its characteristic equation.
#pragma once

#include <string>
#include <string_view>

#include "bond_graph_model.h"
#include "compiler_type.h"

/// Longest file name whose line stays readable by the translator: line 8 of the C block
/// within the 199 characters of a definition body line, line 4 of the Fortran block within
/// the 72 columns that fkirn reads.
inline constexpr std::size_t kMaxCDataFileName = 199 - 28;
inline constexpr std::size_t kMaxFortranDataFileName = 72 - 44;

/// File names are the file system's own bytes (UTF-8 here), not CP932 like the model's other
/// texts: the generated program opens the file by exactly these bytes, and a CP932 name could
/// never match a file name on a UTF-8 file system.
///
/// The block for an SE or SF element in C or Fortran, lines ending in
/// CR LF. Return false with a message when the file name is empty, holds a character that
/// would break the generated code (a double quote, a backslash or a line break in C; a single
/// quote or a line break in Fortran; a NUL byte in either), is longer than the limits above,
/// or the block would not fit `expCode`.
bool makeExperimentCode(ElementKind kind, CompilerType compilerType, std::string_view fileName,
                        std::string* code, std::string* err);

/// Give SE or SF element i the data file `fileName`: `expFile`, `expCode` (replacing an
/// earlier block) and `expUsed`. The element is unchanged when this returns false.
bool attachExperimentData(BondGraphModel& model, int i, std::string_view fileName,
                          CompilerType compilerType, std::string* err);

/// Element i loses its data: `expUsed` cleared and its block is discarded.
void detachExperimentData(BondGraphModel& model, int i);
