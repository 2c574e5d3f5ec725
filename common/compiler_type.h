// The language a model is translated into and compiled in, as the settings store it.
#pragma once

/// Stored as 0 (C) and 1 (Fortran) in "kirn.ini" and the viewer's settings file.
enum class CompilerType { C = 0, Fortran = 1 };
