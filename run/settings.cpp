// The workbench's settings in "kirn.ini".
#include "settings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "profile_file.h"
#include "run_texts.h"

namespace fs = std::filesystem;

namespace {

// One Directory key, the subfolder its "None" placeholder stands for (callers add the slashes
// around it), and whether the key is filled only in advanced mode.
struct Placeholder {
  const char* key;
  const char* subfolder;
  bool advancedOnly;
};

// In the order they are filled.
constexpr Placeholder kPlaceholders[] = {
    {"Kie", "Kie", false},          {"Data", "Csv", false},   {"Par", "Advance/Par", true},
    {"C", "Advance/C", true},       {"F", "Advance/F", true}, {"KIR", "Advance/KIR", true},
    {"Comp", "Advance/Comp", true},
};

// Everything before the last '/', or "." for a bare file name; "/w/kirn.ini" gives "/w".
std::string folderOf(const std::string& iniPath) {
  const std::size_t slash = iniPath.rfind('/');
  return slash == std::string::npos ? "." : iniPath.substr(0, slash);
}

const Placeholder* placeholderOf(const char* key) {
  for (const Placeholder& p : kPlaceholders) {
    if (std::string_view(p.key) == key) return &p;
  }
  return nullptr;
}

// An unreadable file parses as empty text, so callers see every key missing rather than an error;
// clear() drops whatever readFile left in the buffer.
ProfileFile load(FileAccess& files, const std::string& path) {
  std::string text;
  if (!files.readFile(path, &text)) text.clear();
  return ProfileFile::parse(text);
}

}  // namespace

Settings initializeSettings(FileAccess& files, const std::string& startPath) {
  Settings s;
  s.startPath = startPath;
  s.iniPath = startPath + "/" + kSettingsFileName;
  ProfileFile ini = load(files, s.iniPath);
  // Only the exact value "Advance" turns the mode on; a missing key or file means normal mode.
  s.advanceMode = ini.getString("Private", "Mode").value_or("") == "Advance";
  bool changed = false;
  for (const Placeholder& p : kPlaceholders) {
    // Outside advanced mode these keys keep "None" in the file; readDirectory still answers them
    // with the derived folder.
    if (p.advancedOnly && !s.advanceMode) continue;
    if (ini.getString("Directory", p.key).value_or("") != "None") continue;
    ini.writeString("Directory", p.key, startPath + "/" + p.subfolder + "/");
    changed = true;
  }
  // Written only after a replacement, so a file without "None" values stays untouched and a
  // missing one is not created; a failed write only sets writeError, and s is still returned.
  if (changed && !files.writeFile(s.iniPath, ini.text())) {
    s.writeError = fillText(runText(kCannotWriteSettings), {s.iniPath, files.lastReason()});
  }
  return s;
}

std::string readDirectory(FileAccess& files, const std::string& iniPath, const char* key) {
  const std::string value = load(files, iniPath).getString("Directory", key).value_or("");
  const Placeholder* placeholder = placeholderOf(key);
  // A "None" left in the file reads as the subfolder beside kirn.ini: "/w/kirn.ini" and Par give
  // "/w/Advance/Par/". A key outside the table returns "None" as it stands.
  if (value == "None" && placeholder != nullptr) {
    return folderOf(iniPath) + "/" + placeholder->subfolder + "/";
  }
  return value;
}

std::string resultsFolder(FileAccess& files, const std::string& startPath) {
  const std::string iniPath = startPath + "/" + kSettingsFileName;
  // Read here only to learn whether Data exists; readDirectory loads the file again for the value.
  const std::optional<std::string> value = load(files, iniPath).getString("Directory", "Data");
  std::string folder = value ? readDirectory(files, iniPath, "Data") : startPath + "/Csv/";
  // Empty or relative values are taken from the working folder, which also leaves folder non-empty
  // for back(): Data "" gives "/w/", "out" gives "/w/out/".
  if (folder.empty() || folder.front() != '/') folder = startPath + "/" + folder;
  if (folder.back() != '/') folder += '/';
  return folder;
}

namespace {

/// A command the file can hold on its line as the dialog shows it: at most 259 characters and
/// no line break.
bool commandFitsTheFile(const std::string& command, std::string* err) {
  // size() counts bytes, so a command with multibyte characters reaches the limit before 259
  // characters.
  if (command.size() > kMaxSettingLength) {
    if (err) *err = fillText(runText(kCommandTooLong), {std::to_string(kMaxSettingLength)});
    return false;
  }
  if (command.find_first_of("\r\n") != std::string::npos) {
    if (err) *err = runText(kCommandWithNewline);
    return false;
  }
  return true;
}

bool store(FileAccess& files, const std::string& iniPath, const ProfileFile& ini,
           std::string* err) {
  if (files.writeFile(iniPath, ini.text())) return true;
  if (err) *err = fillText(runText(kCannotWriteSettings), {iniPath, files.lastReason()});
  return false;
}

}  // namespace

CompilerSettings readCompilerSettings(FileAccess& files, const std::string& iniPath) {
  const ProfileFile ini = load(files, iniPath);
  CompilerSettings s;
  // getInt defaults to 0, so a missing Type means C; any other number, e.g. 2, means Fortran.
  s.compilerType = ini.getInt("Compiler", "Type", 0) == 0 ? CompilerType::C : CompilerType::Fortran;
  s.cCommand = ini.getString("Compiler", "C_Command").value_or("");
  s.fCommand = ini.getString("Compiler", "F_Command").value_or("");
  return s;
}

bool saveCompilerSettings(FileAccess& files, const std::string& iniPath,
                          const CompilerSettings& settings, std::string* err) {
  // Both commands are checked before the file is loaded, so either failing writes nothing; err
  // holds the first failure.
  for (const std::string* command : {&settings.cCommand, &settings.fCommand}) {
    if (!commandFitsTheFile(*command, err)) return false;
  }
  ProfileFile ini = load(files, iniPath);
  ini.writeSection("Compiler", {settings.compilerType == CompilerType::C ? "Type=0" : "Type=1"});
  ini.writeString("Compiler", "C_Command", settings.cCommand);
  ini.writeString("Compiler", "F_Command", settings.fCommand);
  return store(files, iniPath, ini, err);
}

std::optional<std::string> readQuickRunCommand(FileAccess& files, const std::string& iniPath) {
  return load(files, iniPath).getString("QuickRun", "C_Command");
}

bool saveQuickRunCommand(FileAccess& files, const std::string& iniPath,
                         const std::optional<std::string>& command, std::string* err) {
  if (command && !commandFitsTheFile(*command, err)) return false;
  ProfileFile ini = load(files, iniPath);
  if (!command) {
    // With no key to remove nothing is written, so clearing succeeds even on a read-only file.
    if (!ini.getString("QuickRun", "C_Command")) return true;
    ini.removeKey("QuickRun", "C_Command");
  } else {
    ini.writeString("QuickRun", "C_Command", *command);
  }
  return store(files, iniPath, ini, err);
}

std::string userFile(const char* variable, const char* homeFolder, const std::string& name) {
  // Joins with exactly one '/'; folder is never empty here, since each call passes a path starting
  // with '/'.
  const auto under = [](std::string folder, const std::string& rest) {
    return folder.back() == '/' ? folder + rest : folder + "/" + rest;
  };
  const char* base = std::getenv(variable);
  if (base && base[0] == '/') return under(base, name);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return under(under(home, homeFolder), name);
  return "";
}

std::string programOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path || name.empty() || name.find('/') != std::string::npos) return "";
  const std::string folders = path;
  std::size_t from = 0;
  while (from <= folders.size()) {
    std::size_t to = folders.find(':', from);
    if (to == std::string::npos) to = folders.size();
    // An empty PATH entry means the current folder; because the loop also runs when from equals
    // the size, "/usr/bin:" tries "/usr/bin" and then ".".
    const std::string folder = to > from ? folders.substr(from, to - from) : ".";
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
    from = to + 1;
  }
  return "";
}

std::string quickRunCompileCommand(FileAccess& files, const std::string& iniPath, CompilerType type,
                                   const std::string& tcc) {
  const CompilerSettings compiler = readCompilerSettings(files, iniPath);
  if (type == CompilerType::Fortran) return compiler.fCommand;
  const std::optional<std::string> key = readQuickRunCommand(files, iniPath);
  // An empty QuickRun value means the run's own C command; only a missing key falls through to
  // tcc.
  if (key) return key->empty() ? compiler.cCommand : *key;
  // Only whether tcc is empty matters; its path is not put into the command.
  return tcc.empty() ? compiler.cCommand : "tcc -o temp";
}
