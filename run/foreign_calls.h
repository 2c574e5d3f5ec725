// A model is a program: its characteristic equations are compiled into the simulation, and a
// model received from someone else could run anything. Before such a model first runs, the
// calls its code makes outside the C math library (C) or the Fortran intrinsics (Fortran) are
// listed and the user is asked; a model accepted once is remembered by the hash of its code in
// the user's own settings (never in the model or the working folder, which may come with it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bond_graph_model.h"
#include "compiler_type.h"
#include "file_access.h"

/// The calls in `code` to functions the allowed table does not hold, sorted and each once:
/// for C the math library's functions (float and long double forms too), DSIGN, DE, DF and the
/// element functions (E1, TF2, ...) are allowed; for Fortran the numeric intrinsics, the shared
/// arrays (PA, X, DX, XX, OP, DE, DF) and arrays the code declares. Everything else that is a
/// call is listed, and so are what could hide or replace one: preprocessor lines ("#define",
/// "#include"), `asm`, Fortran's CALL, INCLUDE and input/output statements (OPEN, WRITE, ...).
/// Comments and quoted texts are skipped.
std::vector<std::string> foreignCalls(std::string_view code, CompilerType language);

/// The code a drawn model brings: every element's characteristic equation, and an element's
/// experimental-data block when it is not the one the system makes for its data file (a model
/// file edited by hand).
std::string modelCode(const BondGraphModel& model, CompilerType language);

/// The code of a model description file: the statements of its definition blocks.
std::string modelDescriptionCode(std::string_view kir);

/// The calls as one line for a message: "fopen, system".
std::string callList(const std::vector<std::string>& calls);

/// The user's list of accepted models: one hash of a model's code per line.
/// `$XDG_CONFIG_HOME/kirn/trusted-models`, else `~/.config/kirn/trusted-models`; empty when
/// neither is known (nothing is remembered then).
std::string defaultTrustFile();

/// The hash under which `code` is remembered.
std::string codeHash(std::string_view code, CompilerType language);

/// True when the user accepted a model with this code before.
bool isTrustedCode(FileAccess& files, const std::string& trustFile, const std::string& hash);

/// Remember that the user accepted it. False with a message when the list cannot be written.
bool trustCode(FileAccess& files, const std::string& trustFile, const std::string& hash,
               std::string* err);
