// Compiled integrators kept between runs; see integrator_cache.h for the files.
#include "integrator_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "settings.h"

namespace {

/// 128 bits of two FNV-1a hashes with different starting values, as 32 hex digits. Enough to
/// tell apart every compile command and integrator a user will ever have.
std::string hashText(const std::string& text) {
  std::uint64_t a = 14695981039346656037ull;
  std::uint64_t b = 0x6c62272e07bb0142ull;
  // Both hashes read every byte in one pass, and the second also offsets each byte before mixing,
  // so the halves differ in more than their starting value and two texts must collide in both at
  // once.
  for (unsigned char c : text) {
    a = (a ^ c) * 1099511628211ull;
    b = (b ^ (c + 0x5bu)) * 1099511628211ull;
  }
  // Two 16-digit hex fields fill 32 characters; the 33rd holds the terminating zero snprintf
  // writes.
  char out[33];
  std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return out;
}

/// Characters /bin/sh would give a meaning to; a command holding one is not split.
constexpr const char* kShellCharacters = "\"'\\$`;|&<>(){}*?[]~#!\n\r";

std::string joinPath(const std::string& folder, const std::string& name) {
  // An empty folder leaves the name as it is, and a folder already ending in '/' gets no second
  // slash: "a" or "a/" with "b" both give "a/b".
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

bool splitCompileCommand(const std::string& command, std::string* compiler, std::string* options) {
  // Words are split on blanks only, so quoting would be lost; that is why any word holding a shell
  // character makes the whole command refused below rather than split wrongly.
  std::istringstream in(command);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  // At least compiler, "-o" and "temp": "cc -o temp" splits into "cc" with no options, while "cc
  // -O2 -o out" is refused.
  if (words.size() < 3 || words[words.size() - 2] != "-o" || words.back() != "temp") return false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.find_first_of(kShellCharacters) != std::string::npos) return false;
    // A first word like "CC=gcc" is a shell assignment, not a program that could be run as the
    // compiler.
    if (i == 0 && w.find('=') != std::string::npos) return false;  // a variable assignment
    // Word 0 is the compiler and the last two are "-o temp", so only the option words between them
    // are checked for flags.
    if (i == 0 || i + 2 >= words.size()) continue;
    // These would stop before an object is made or clash with the " -c ... -o <scratch>" objectFor
    // appends; matching "-o" at position 0 catches "-ofile" too.
    if (w == "-c" || w == "-S" || w == "-E" || w.rfind("-o", 0) == 0) return false;
  }
  *compiler = words[0];
  options->clear();
  // Each option keeps a leading blank, so options is "" or " -O2 -g" and goes straight after the
  // compiler name when objectFor rebuilds the command.
  for (std::size_t i = 1; i + 2 < words.size(); ++i) *options += " " + words[i];
  return true;
}

std::string defaultIntegratorCache() {
  return userFile("XDG_CACHE_HOME", ".cache", "kirn/integrators");
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // Each single quote closes the quoted text, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool CompilerVersions::identify(const std::string& compiler, const std::string& workFolder,
                                Identity* id) {
  std::string path = compiler;
  // A bare name is found on PATH as the shell would find it; a relative path is taken from the
  // working folder, where the compile runs; an absolute one is used as given.
  if (compiler.find('/') == std::string::npos) {
    path = programOnPath(compiler);
  } else if (compiler[0] != '/') {
    path = joinPath(workFolder, compiler);
  }
  struct stat s {};
  // A compiler not found or not a regular file gives no identity, and compilerVersion then asks it
  // on every call and keeps nothing.
  if (path.empty() || ::stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
  id->path = path;
  // The stamp changes when the file is replaced (device, inode), rewritten (size, modification
  // time) or has its metadata changed (change time); any of these makes find miss.
  id->stamp = {static_cast<long long>(s.st_dev),          static_cast<long long>(s.st_ino),
               static_cast<long long>(s.st_size),         static_cast<long long>(s.st_mtim.tv_sec),
               static_cast<long long>(s.st_mtim.tv_nsec), static_cast<long long>(s.st_ctim.tv_sec),
               static_cast<long long>(s.st_ctim.tv_nsec)};
  return true;
}

const std::string* CompilerVersions::find(const Identity& id) const {
  const auto it = said_.find(id.path);
  // The same path with another stamp counts as not asked; keep then overwrites the old answer.
  return it != said_.end() && it->second.first == id.stamp ? &it->second.second : nullptr;
}

void CompilerVersions::keep(const Identity& id, std::string said) {
  said_[id.path] = {id.stamp, std::move(said)};
}

bool IntegratorCache::compilerVersion(const std::string& compiler, const std::string& workFolder,
                                      CachedIntegrator* result, std::string* said) {
  // Identified before it is asked: a compiler replaced meanwhile is asked again next time.
  CompilerVersions::Identity id;
  const bool known = versions_ && CompilerVersions::identify(compiler, workFolder, &id);
  if (known) {
    if (const std::string* kept = versions_->find(id)) {
      *said = *kept;
      return true;
    }
  }
  const ProcessCommand version{{compiler, "--version"}, workFolder};
  // The command is recorded before it runs, so the caller sees it even when it fails; a kept
  // answer adds no command.
  result->commands.push_back(version);
  const ProcessResult r = runner_.run(version);
  if (r.cancelled) {
    result->cancelled = true;
    return false;
  }
  // An empty reply is refused since it would tell no compiler apart from another.
  if (!r.succeeded() || r.output.empty()) return false;
  *said = r.output;
  if (known) versions_->keep(id, r.output);
  return true;
}

CachedIntegrator IntegratorCache::objectFor(const std::string& compileCommand,
                                            const std::string& source,
                                            const std::string& sourceText,
                                            const std::string& workFolder, const std::string& log) {
  CachedIntegrator result;
  std::string compiler, options;
  // No folder, no integrator text or a command that cannot be rebuilt with -c each return an empty
  // objectPath, and the caller compiles everything in one command.
  if (folder_.empty() || sourceText.empty() ||
      !splitCompileCommand(compileCommand, &compiler, &options)) {
    return result;
  }
  // The compiler's own account of itself: a new compiler behind the same name gets new objects.
  std::string said;
  if (!compilerVersion(compiler, workFolder, &result, &said)) return result;

  const std::string key =
      hashText(compiler + "\n" + options + "\n" + said + "\n" + source + "\n" + sourceText);
  const std::string entry = key + ".txt";
  std::string objectName, object;
  // The entry counts only if it names an object with this key's prefix that reads back non-empty
  // and still hashes to its name, so a truncated or altered object is compiled again.
  if (files_.readFile(entry, &objectName) && objectName.rfind(key + "-", 0) == 0 &&
      files_.readFile(objectName, &object) && !object.empty() &&
      objectName == key + "-" + hashText(object) + ".o") {
    result.objectPath = joinPath(folder_, objectName);
    return result;
  }

  // Not kept, or kept broken: compile it under a name no other run uses.
  static std::atomic<unsigned> counter{0};
  const std::string scratch =
      "." + key + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".o";
  // The cache folder is made when missing before the compiler writes into it; failing that, the
  // cache is not used.
  if (!files_.makeFolder("")) return result;
  const ProcessCommand compile{
      {"/bin/sh", "-c",
       compiler + options + " -c " + source + " -o " + shellQuoted(joinPath(folder_, scratch)) +
           " > \"" + log + "\" 2>&1"},
      workFolder};
  result.commands.push_back(compile);
  const ProcessResult compiled = runner_.run(compile);
  // The object is read before the scratch file is removed, and it is removed in every case, so a
  // failed or cancelled compile leaves nothing behind.
  const bool built = compiled.succeeded() && files_.readFile(scratch, &object) && !object.empty();
  files_.removeFile(scratch);
  if (compiled.cancelled) {
    result.cancelled = true;
    return result;
  }
  if (!built) return result;
  objectName = key + "-" + hashText(object) + ".o";
  // The object is written before the entry names it, so no reader finds an entry naming an object
  // not yet written; either write failing leaves the path empty.
  if (!files_.writeFile(objectName, object) || !files_.writeFile(entry, objectName)) return result;
  result.objectPath = joinPath(folder_, objectName);
  return result;
}
