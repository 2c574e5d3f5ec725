// The workbench's settings in "kirn.ini".
#include "settings.h"

#include <optional>
#include <string_view>

#include "profile_file.h"
#include "run_texts.h"

namespace {

struct Placeholder {
  const char* key;
  const char* subfolder;
  bool advancedOnly;
};

// In the order they are filled.
constexpr Placeholder kPlaceholders[] = {
    {"Kie", "Kie", false},          {"Data", "Csv", false},         {"Par", "Advance/Par", true},
    {"C", "Advance/C", true},       {"F", "Advance/F", true},       {"KIR", "Advance/KIR", true},
    {"Comp", "Advance/Comp", true},
};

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
  s.advanceMode = ini.getString("Private", "Mode").value_or("") == "Advance";
  bool changed = false;
  for (const Placeholder& p : kPlaceholders) {
    if (p.advancedOnly && !s.advanceMode) continue;
    if (ini.getString("Directory", p.key).value_or("") != "None") continue;
    ini.writeString("Directory", p.key, startPath + "/" + p.subfolder + "/");
    changed = true;
  }
  if (changed && !files.writeFile(s.iniPath, ini.text())) {
    s.writeError = fillText(runText(kCannotWriteSettings), {s.iniPath, files.lastReason()});
  }
  return s;
}

std::string readDirectory(FileAccess& files, const std::string& iniPath, const char* key) {
  const std::string value = load(files, iniPath).getString("Directory", key).value_or("");
  const Placeholder* placeholder = placeholderOf(key);
  if (value == "None" && placeholder != nullptr) {
    return folderOf(iniPath) + "/" + placeholder->subfolder + "/";
  }
  return value;
}

std::string resultsFolder(FileAccess& files, const std::string& startPath) {
  const std::string iniPath = startPath + "/" + kSettingsFileName;
  const std::optional<std::string> value = load(files, iniPath).getString("Directory", "Data");
  std::string folder = value ? readDirectory(files, iniPath, "Data") : startPath + "/Csv/";
  if (folder.empty() || folder.front() != '/') folder = startPath + "/" + folder;
  if (folder.back() != '/') folder += '/';
  return folder;
}

CompilerSettings readCompilerSettings(FileAccess& files, const std::string& iniPath) {
  const ProfileFile ini = load(files, iniPath);
  CompilerSettings s;
  s.type = ini.getInt("Compiler", "Type", 0) == 0 ? CompilerType::C : CompilerType::Fortran;
  s.cCommand = ini.getString("Compiler", "C_Command").value_or("");
  s.fCommand = ini.getString("Compiler", "F_Command").value_or("");
  return s;
}

bool saveCompilerSettings(FileAccess& files, const std::string& iniPath,
                          const CompilerSettings& settings, std::string* err) {
  for (const std::string* command : {&settings.cCommand, &settings.fCommand}) {
    if (command->size() > kMaxSettingLength) {
      if (err) *err = fillText(runText(kCommandTooLong), {std::to_string(kMaxSettingLength)});
      return false;
    }
    if (command->find_first_of("\r\n") != std::string::npos) {
      if (err) *err = runText(kCommandWithNewline);
      return false;
    }
  }
  ProfileFile ini = load(files, iniPath);
  ini.writeSection("Compiler", {settings.type == CompilerType::C ? "Type=0" : "Type=1"});
  ini.writeString("Compiler", "C_Command", settings.cCommand);
  ini.writeString("Compiler", "F_Command", settings.fCommand);
  if (!files.writeFile(iniPath, ini.text())) {
    if (err) *err = fillText(runText(kCannotWriteSettings), {iniPath, files.lastReason()});
    return false;
  }
  return true;
}
