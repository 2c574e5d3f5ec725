// The workbench's settings in "kirn.ini": the advanced mode, the folders that finished runs
// are filed into, and the compiler choice.
//
//   [Private]   Mode=Advance            advanced mode (case-sensitive value), set by hand
//   [Directory] Kie Data Par C F KIR Comp   folders ending in "/"; "None" is replaced by
//                                       Start_Path + "/" + subfolder + "/" at initialisation
//   [Compiler]  Type=0|1 C_Command= F_Command=
#pragma once

#include <string>

#include "compiler_type.h"
#include "file_access.h"

inline constexpr const char* kSettingsFileName = "kirn.ini";
/// Folder and command values are held in 260-character buffers by the workbench's dialogs.
inline constexpr std::size_t kMaxSettingLength = 259;

struct Settings {
  std::string startPath;  ///< `Start_Path`, the working folder
  std::string iniPath;    ///< `Ini_Path` = Start_Path + "/kirn.ini"
  bool advanceMode = false;  ///< `Advance_Mode`
};

/// Settings initialisation (start and every new model): read the mode and apply the
/// placeholder rule to Kie and Data, and in the advanced mode to Par, C, F, KIR and Comp.
/// A missing file behaves like one without keys; nothing is created then unless a key
/// holds "None".
Settings initializeSettings(FileAccess& files, const std::string& startPath);

/// Folder from the Directory section (Data, Par, C, F, KIR, Comp); empty when missing.
std::string readDirectory(FileAccess& files, const std::string& iniPath, const char* key);

struct CompilerSettings {
  CompilerType type = CompilerType::C;  ///< `Compiler_Type`
  std::string cCommand;
  std::string fCommand;
};

/// The Compiler section: C when Type is missing or 0, Fortran for any other number; commands
/// empty when missing.
CompilerSettings readCompilerSettings(FileAccess& files, const std::string& iniPath);

/// OK of the compiler selection: the Compiler section becomes exactly Type, C_Command and
/// F_Command. Return false with a message, writing nothing, when a command is longer than 259
/// characters or holds a line break, or when the file cannot be written.
bool saveCompilerSettings(FileAccess& files, const std::string& iniPath,
                          const CompilerSettings& settings, std::string* err);
