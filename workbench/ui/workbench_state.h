// The workbench's program state beside the model: the settings and the compiler choice.
#pragma once

#include "compiler_type.h"
#include "settings.h"

/// Workbench-wide program state beside the model.
struct WorkbenchState {
  Settings settings;                            ///< `Start_Path`, `Ini_Path`, `Advance_Mode`
  CompilerType compilerType = CompilerType::C;  ///< `Compiler_Type`
};
