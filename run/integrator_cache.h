// Compiled integrators kept between runs. The integrator (runge.c, rungeauto.c, rungestiff.c,
// runge.f, rungeauto.f) never changes from one run to the next, so its object file is compiled
// once per compile command, compiler version and integrator text, and every later run compiles
// only the translated source and links it with the kept object.
//
// The cache folder (defaultIntegratorCache: $XDG_CACHE_HOME/kirn/integrators, else
// ~/.cache/kirn/integrators) holds, per key (a hash of the compiler, its options, what
// "<compiler> --version" printed and the integrator's text):
//   <key>.txt            the name of the key's object file
//   <key>-<sum>.o        the object, named after a hash of its own bytes
// The object is compiled under a name of its own (".<key>.<pid>.<n>.o"), copied to its final
// name through FileAccess's write-and-rename and only then named in <key>.txt, so two runs at
// the same time never see half an object: either one's object is whole and named. An entry whose
// object is missing or whose bytes no longer match its name is compiled again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "file_access.h"
#include "process_runner.h"

/// Split a compile command of the form "compiler options... -o temp" into the compiler and its
/// options (blank-separated, possibly none). Return false for anything else: quotes, shell
/// characters, a different output name, or options that stop before linking (-c, -S, -E) or
/// name another output.
bool splitCompileCommand(const std::string& command, std::string* compiler, std::string* options);

/// The folder compiled integrators are kept in; "" when neither XDG_CACHE_HOME nor HOME is set
/// to an absolute path.
std::string defaultIntegratorCache();

/// `text` in single quotes for /bin/sh.
std::string shellQuoted(const std::string& text);

/// The outcome of IntegratorCache::objectFor.
struct CachedIntegrator {
  std::string objectPath;  ///< the object to link with; "" when the cache could not be used
  bool cancelled = false;  ///< the user ended the compiler
  std::vector<ProcessCommand> commands;  ///< the programs started, in order
};

/// What compilers printed for "<compiler> --version", kept while the compiler's file stays the
/// same file (device, inode, size, modification and change time), so that a program running
/// many compiles asks each compiler once. The compiler is looked up as a compile line names it:
/// on PATH, or as a path (relative ones in the working folder).
class CompilerVersions {
 public:
  /// The file `compiler` names now and what makes it that file; false when there is none.
  struct Identity {
    std::string path;
    std::vector<long long> stamp;
  };
  static bool identify(const std::string& compiler, const std::string& workFolder, Identity* id);

  /// What the compiler of `id` printed, or nullptr when it was not asked as that file.
  const std::string* find(const Identity& id) const;
  void keep(const Identity& id, std::string said);

 private:
  std::map<std::string, std::pair<std::vector<long long>, std::string>> said_;
};

class IntegratorCache {
 public:
  /// `files` is rooted at `folder` (the cache folder, an absolute path); `runner` starts the
  /// compiler. With `versions`, a compiler's "--version" is asked once while its file stays
  /// the same; without, on every call.
  IntegratorCache(FileAccess& files, std::string folder, ProcessRunner& runner,
                  CompilerVersions* versions = nullptr)
      : files_(files), folder_(std::move(folder)), runner_(runner), versions_(versions) {}

  /// The object of `source` (a file name in `workFolder`, whose text is `sourceText`) compiled
  /// with `compileCommand`, compiled now when the cache has none. The compiler's messages go to
  /// `log` in the working folder. Returns an empty path when the command cannot be split, the
  /// compiler does not say its version, the compile fails or the cache cannot be written: the
  /// caller then compiles the integrator with the source as one command.
  CachedIntegrator objectFor(const std::string& compileCommand, const std::string& source,
                             const std::string& sourceText, const std::string& workFolder,
                             const std::string& log);

 private:
  /// What "<compiler> --version" printed, asked now or kept; false when it could not be asked
  /// (*cancelled: the user ended it).
  bool compilerVersion(const std::string& compiler, const std::string& workFolder,
                       CachedIntegrator* result, std::string* said);

  FileAccess& files_;
  std::string folder_;
  ProcessRunner& runner_;
  CompilerVersions* versions_;
};
