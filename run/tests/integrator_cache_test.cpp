// The kept compiled integrators, with files in memory and a fake compiler that writes the object
// it is asked for.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "integrator_cache.h"

namespace {

constexpr const char* kFolder = "/cache/kirn/integrators";

/// Answers "<compiler> --version" with `version` and compiles through /bin/sh by writing an
/// object (the source's text and the options) under the -o name into the cache's files.
class FakeCompiler : public ProcessRunner {
 public:
  explicit FakeCompiler(MemoryFileAccess& files) : files_(files) {}
  ProcessResult run(const ProcessCommand& command) override {
    commands.push_back(command);
    ProcessResult r;
    r.started = true;
    r.exitStatus = 0;
    if (command.argv.size() == 2 && command.argv[1] == "--version") {
      r.output = version;
      return r;
    }
    const std::string& line = command.argv.back();
    const std::size_t out = line.find(" -o '");
    if (!compiles || out == std::string::npos) {
      r.exitStatus = 1;
      return r;
    }
    const std::size_t start = out + 5 + std::string(kFolder).size() + 1;
    const std::string name = line.substr(start, line.find('\'', start) - start);
    files_.writeFile(name, "object of " + line.substr(0, out));
    return r;
  }
  bool startDetached(const ProcessCommand&) override { return false; }
  void cancel() override {}

  std::vector<ProcessCommand> commands;
  std::string version = "gcc (Debian 12.2.0-14) 12.2.0\n";
  bool compiles = true;

 private:
  MemoryFileAccess& files_;
};

class IntegratorCacheTest : public ::testing::Test {
 protected:
  CachedIntegrator objectFor(const std::string& command, const std::string& text = "int rk;") {
    compiler.commands.clear();
    return cache.objectFor(command, "runge.c", text, "/work", "R_Process.txt");
  }
  /// The names of the cache's files.
  std::vector<std::string> kept() {
    std::vector<std::string> names;
    for (const auto& [name, text] : files.files) names.push_back(name);
    return names;
  }

  MemoryFileAccess files;
  FakeCompiler compiler{files};
  IntegratorCache cache{files, kFolder, compiler};
};

TEST(SplitCompileCommand, AcceptsOnlyCompilerOptionsAndOutputTemp) {
  struct Case {
    const char* command;
    bool splits;
    const char* compiler;
    const char* options;
  };
  const Case cases[] = {
      {"gcc -O2 -o temp", true, "gcc", " -O2"},
      {"  /usr/bin/gcc   -O3 -std=c99 -march=native -o temp ", true, "/usr/bin/gcc",
       " -O3 -std=c99 -march=native"},
      {"gfortran -o temp", true, "gfortran", ""},
      {"gcc -O2 -o temp2", false, "", ""},
      {"gcc -o temp -O2", false, "", ""},
      {"gcc -O2", false, "", ""},
      {"-o temp", false, "", ""},
      {"gcc -c -o temp", false, "", ""},
      {"gcc -S -o temp", false, "", ""},
      {"gcc -ofoo -o temp", false, "", ""},
      {"\"/opt/my cc/gcc\" -o temp", false, "", ""},
      {"gcc $CFLAGS -o temp", false, "", ""},
      {"ccache gcc -O2 -o temp; rm x", false, "", ""},
      {"CC=gcc gcc -o temp", false, "", ""},
      {"gcc -O2 `pkg-config --cflags x` -o temp", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::string compiler = "?", options = "?";
    ASSERT_EQ(splitCompileCommand(c.command, &compiler, &options), c.splits);
    if (!c.splits) continue;
    EXPECT_EQ(compiler, c.compiler);
    EXPECT_EQ(options, c.options);
  }
}

TEST(ShellQuoted, SurvivesQuotesAndBlanks) {
  EXPECT_EQ(shellQuoted("/home/a b/it's.o"), "'/home/a b/it'\\''s.o'");
}

// The first run compiles the object into the cache, the next one only asks the version.
TEST_F(IntegratorCacheTest, CompilesOnceThenReusesTheObject) {
  const CachedIntegrator first = objectFor("gcc -O2 -o temp");
  ASSERT_NE(first.objectPath, "");
  EXPECT_EQ(first.objectPath.rfind(std::string(kFolder) + "/", 0), 0u);
  ASSERT_EQ(compiler.commands.size(), 2u);
  EXPECT_EQ(compiler.commands[0].argv, (std::vector<std::string>{"gcc", "--version"}));
  const std::string line = compiler.commands[1].argv.back();
  EXPECT_EQ(line.rfind("gcc -O2 -c runge.c -o '", 0), 0u) << line;
  EXPECT_NE(line.find("> \"R_Process.txt\" 2>&1"), std::string::npos) << line;
  EXPECT_EQ(compiler.commands[1].folder, "/work");
  EXPECT_EQ(first.commands.size(), 2u);
  EXPECT_EQ(kept().size(), 2u);  // the entry and its object, no scratch copy

  const CachedIntegrator second = objectFor("gcc -O2 -o temp");
  EXPECT_EQ(second.objectPath, first.objectPath);
  EXPECT_EQ(compiler.commands.size(), 1u);
}

// Whatever goes into the object makes a new one: the options, the compiler, its version and
// the integrator's text.
TEST_F(IntegratorCacheTest, AChangedCommandCompilerOrSourceGetsANewObject) {
  const std::string base = objectFor("gcc -O2 -o temp").objectPath;
  ASSERT_NE(base, "");
  std::vector<std::string> paths = {base};
  paths.push_back(objectFor("gcc -O3 -o temp").objectPath);
  paths.push_back(objectFor("clang -O2 -o temp").objectPath);
  paths.push_back(objectFor("gcc -O2 -o temp", "int rk; /* edited */").objectPath);
  compiler.version = "gcc (Debian 13.1.0-1) 13.1.0\n";
  paths.push_back(objectFor("gcc -O2 -o temp").objectPath);
  for (std::size_t i = 1; i < paths.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(paths[i], "");
    EXPECT_EQ(compiler.commands.size(), 2u);  // each of them compiled
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(paths[i], paths[j]);
  }
}

// An object cut short, replaced or gone, or an entry naming garbage, is compiled again.
TEST_F(IntegratorCacheTest, ABrokenEntryIsRebuilt) {
  const std::string path = objectFor("gcc -O2 -o temp").objectPath;
  ASSERT_NE(path, "");
  const std::string object = path.substr(std::string(kFolder).size() + 1);
  const std::string good = files.files[object];
  std::string entry;
  for (const auto& [name, text] : files.files) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".txt") entry = name;
  }
  ASSERT_NE(entry, "");
  const std::vector<std::function<void()>> breakings = {
      [&] { files.files[object] = good.substr(0, good.size() / 2); },
      [&] { files.files[object] = "junk"; },
      [&] { files.files.erase(object); },
      [&] { files.files[entry] = "../../etc/passwd"; },
      [&] { files.files[entry] = ""; },
  };
  for (std::size_t i = 0; i < breakings.size(); ++i) {
    SCOPED_TRACE(i);
    breakings[i]();
    const CachedIntegrator again = objectFor("gcc -O2 -o temp");
    EXPECT_EQ(compiler.commands.size(), 2u);
    EXPECT_EQ(again.objectPath, path);
    EXPECT_EQ(files.files[object], good);
  }
}

// Without a usable cache the caller compiles the integrator with the source as one command.
TEST_F(IntegratorCacheTest, FallsBackWhenTheCacheCannotBeUsed) {
  EXPECT_EQ(objectFor("\"/opt/my cc/gcc\" -O2 -o temp").objectPath, "");
  EXPECT_TRUE(compiler.commands.empty());

  compiler.version = "";
  EXPECT_EQ(objectFor("gcc -O2 -o temp").objectPath, "");
  EXPECT_EQ(compiler.commands.size(), 1u);

  compiler.version = "gcc 12\n";
  compiler.compiles = false;
  EXPECT_EQ(objectFor("gcc -O2 -o temp").objectPath, "");
  EXPECT_TRUE(kept().empty());

  // A cache that cannot be written: the compiled object is not used either.
  compiler.compiles = true;
  ASSERT_NE(objectFor("gcc -O2 -o temp").objectPath, "");
  for (const std::string& name : kept()) files.readOnly.insert(name);
  files.files.clear();
  EXPECT_EQ(objectFor("gcc -O2 -o temp").objectPath, "");
  EXPECT_EQ(compiler.commands.size(), 2u);
}

// With the kept versions a compiler is asked once while its file stays the same file; a
// compiler file written again, or another file by that name, is asked again, and its new
// answer makes a new object.
TEST_F(IntegratorCacheTest, KeptVersionsAskEachCompilerFileOnce) {
  char folder[] = "/tmp/kirn_versions_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string cc = std::string(folder) + "/cc";
  const auto writeCompiler = [&](const char* text) {
    std::ofstream(cc) << text;
    ::chmod(cc.c_str(), 0755);
  };
  writeCompiler("#!/bin/sh\n");
  CompilerVersions versions;
  IntegratorCache keeping{files, kFolder, compiler, &versions};
  const auto run = [&] {
    compiler.commands.clear();
    return keeping.objectFor(cc + " -O2 -o temp", "runge.c", "int rk;", "/work", "R.txt");
  };
  const std::string first = run().objectPath;
  ASSERT_NE(first, "");
  ASSERT_EQ(compiler.commands.size(), 2u);  // asked and compiled
  EXPECT_EQ(compiler.commands[0].argv, (std::vector<std::string>{cc, "--version"}));

  const CachedIntegrator second = run();
  EXPECT_EQ(second.objectPath, first);
  EXPECT_TRUE(compiler.commands.empty());
  EXPECT_TRUE(second.commands.empty());

  // Written again (a compiler upgraded in place): another size and time.
  writeCompiler("#!/bin/sh\n# 13\n");
  compiler.version = "cc 13\n";
  const std::string third = run().objectPath;
  EXPECT_EQ(compiler.commands.size(), 2u);
  EXPECT_NE(third, first);
  run();
  EXPECT_TRUE(compiler.commands.empty());

  // Removed: nothing to know it by, so it is asked every time.
  std::remove(cc.c_str());
  run();
  EXPECT_EQ(compiler.commands.size(), 1u);
  run();
  EXPECT_EQ(compiler.commands.size(), 1u);
  ::rmdir(folder);

  // A compiler that does not say its version is not kept either.
  CompilerVersions none;
  IntegratorCache asking{files, kFolder, compiler, &none};
  compiler.version = "";
  for (int i = 0; i < 2; ++i) {
    compiler.commands.clear();
    EXPECT_EQ(asking.objectFor("sh -o temp", "runge.c", "int rk;", "/work", "R.txt").objectPath,
              "");
    EXPECT_EQ(compiler.commands.size(), 1u);
  }
}

TEST(DefaultIntegratorCache, FollowsXdgCacheHomeThenHome) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
  setenv("XDG_CACHE_HOME", "/x/cache", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(defaultIntegratorCache(), "/x/cache/kirn/integrators");
  setenv("XDG_CACHE_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(defaultIntegratorCache(), "/home/u/.cache/kirn/integrators");
  unsetenv("XDG_CACHE_HOME");
  unsetenv("HOME");
  EXPECT_EQ(defaultIntegratorCache(), "");
  if (xdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
  if (home) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
