// The workbench's settings in "kirn.ini": the advanced mode, the folders that finished runs
// are filed into, and the compiler choice.
//
//   [Private]   Mode=Advance            advanced mode (case-sensitive value), set by hand
//   [Directory] Kie Data Par C F KIR Comp   folders ending in "/"; "None" is replaced by
//                                       Start_Path + "/" + subfolder + "/" at initialisation
//   [Compiler]  Type=0|1 C_Command= F_Command=
#pragma once

#include <optional>
#include <string>

#include "compiler_type.h"
#include "file_access.h"

inline constexpr const char* kSettingsFileName = "kirn.ini";
/// Folder and command values are held in 260-character buffers by the workbench's dialogs.
inline constexpr std::size_t kMaxSettingLength = 259;

struct Settings {
  std::string startPath;     ///< `Start_Path`, the working folder
  std::string iniPath;       ///< `Ini_Path` = Start_Path + "/kirn.ini"
  bool advanceMode = false;  ///< `Advance_Mode`
  /// Why the filled-in placeholders could not be stored (empty when they were, or when there
  /// was nothing to store). The folders still read as filled in (readDirectory).
  std::string writeError;
};

/// Settings initialisation (start and every new model): read the mode and apply the
/// placeholder rule to Kie and Data, and in the advanced mode to Par, C, F, KIR and Comp.
/// A missing file behaves like one without keys; nothing is created then unless a key
/// holds "None".
Settings initializeSettings(FileAccess& files, const std::string& startPath);

/// Folder from the Directory section (Kie, Data, Par, C, F, KIR, Comp); empty when missing.
/// A "None" that could not be replaced in the file (a read-only kirn.ini) reads as the folder
/// the placeholder rule gives.
std::string readDirectory(FileAccess& files, const std::string& iniPath, const char* key);

/// The folder each run's results are filed into, for the working folder `startPath`, as an
/// absolute path ending in "/": Data of kirn.ini, a relative value taken from the working
/// folder and an empty one meaning the working folder itself. Without the key (or the file) it
/// is the working folder's "Csv/", where the placeholder rule puts them. The workbench, kirn
/// and Graph all file and look there.
std::string resultsFolder(FileAccess& files, const std::string& startPath);

struct CompilerSettings {
  CompilerType compilerType = CompilerType::C;  ///< `Compiler_Type`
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

/// The quick run's C compile command, "[QuickRun] C_Command" (a section of its own: the
/// compiler selection rewrites the Compiler section whole). nullopt when the key is missing.
std::optional<std::string> readQuickRunCommand(FileAccess& files, const std::string& iniPath);

/// Write "[QuickRun] C_Command", refused as the compiler selection's commands are (too long, a
/// line break, a file that cannot be written). Return false with a message then. nullopt
/// removes the key (the quick run chooses its compiler again); a file without it is not written.
bool saveQuickRunCommand(FileAccess& files, const std::string& iniPath,
                         const std::optional<std::string>& command, std::string* err);

/// The program `name` on PATH as a full path, or "" when no executable file of that name is
/// found there.
std::string programOnPath(const std::string& name);

/// `name` in one of the user's base folders: under `$<variable>` when it holds an absolute path,
/// else under `~/<homeFolder>`; "" when HOME is no absolute path either.
/// userFile("XDG_CACHE_HOME", ".cache", "kirn/integrators") is "$XDG_CACHE_HOME/kirn/integrators"
/// or "~/.cache/kirn/integrators".
std::string userFile(const char* variable, const char* homeFolder, const std::string& name);

/// The command the quick run compiles with: for C the QuickRun key when it is there (an empty
/// value meaning the run's own command), else "tcc -o temp" when `tcc` (its path, or "") was
/// found, else the run's command; for Fortran always the run's command (F_Command). Empty when
/// none is set.
std::string quickRunCompileCommand(FileAccess& files, const std::string& iniPath, CompilerType type,
                                   const std::string& tcc);
