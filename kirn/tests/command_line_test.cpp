// kirn's arguments: what reads, and every mistake refused with its reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "command_line.h"

namespace fs = std::filesystem;

// Fixture that gives each test a fresh scratch folder holding a file rc.KIR and a file notes.txt,
// so the parser's checks on whether a file exists and what its extension is run against real
// files.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array
    // ending in six X's; passing a string literal directly would not work.
    char name[] = "/tmp/kirn-args-XXXXXX";
    dir = mkdtemp(name);
    model = (dir / "rc.KIR").string();
    // Only the file's existence and its .KIR extension matter here, not the "x" it contains.
    std::ofstream(model) << "x\n";
    // notes.txt exists but has neither model extension, so the last check in MistakesRefused fails
    // on the extension rather than reporting a file not found.
    std::ofstream(dir / "notes.txt") << "x\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Takes args by value so that each literal "MODEL" can be swapped for the scratch model's full
  // path; every other argument reaches parseKirnArguments unchanged.
  bool parse(std::vector<std::string> args, kirn::KirnOptions* o, std::string* err) {
    for (std::string& a : args)
      if (a == "MODEL") a = model;
    return kirn::parseKirnArguments(args, o, err);
  }

  fs::path dir;
  std::string model;
};

// The same options object is reused across parses, so each expectation checks only what the most
// recent parse was meant to set.
TEST_F(CommandLine, WhatReads) {
  kirn::KirnOptions o;
  std::string err;
  ASSERT_TRUE(
      parse({"run", "MODEL", "--fortran", "--auto", "--out", "first", "--folder=/w"}, &o, &err))
      << err;
  EXPECT_EQ(o.command, kirn::KirnCommand::Run);
  EXPECT_TRUE(o.isFortran() && o.autoStep);
  EXPECT_EQ(o.outName, "first");
  EXPECT_EQ(o.folder, "/w");

  // Both spellings of --set are accepted, as a separate value and as --set=...; "Res=1,2" is a
  // list, while "Cap=1:2:3:log" is a range whose third part makes three values.
  ASSERT_TRUE(parse({"sweep", "MODEL", "--set", "Res=1,2", "--set=Cap=1:2:3:log", "--jobs", "2",
                     "--slurm", "--max-tasks=50", "--sbatch", "--partition=short"},
                    &o, &err))
      << err;
  ASSERT_EQ(o.settings.size(), 2u);
  EXPECT_EQ(o.settings[1].values.size(), 3u);
  EXPECT_EQ(o.jobs, 2);
  EXPECT_TRUE(o.slurm);
  EXPECT_EQ(o.maxTasks, 50);
  // The argument after --sbatch is collected as an sbatch option even though it starts with
  // dashes.
  EXPECT_EQ(o.sbatchOptions, std::vector<std::string>{"--partition=short"});

  // A range without a count, "Res=1:2", is accepted together with --sample, which decides how many
  // values are drawn; the seed is compared as unsigned.
  ASSERT_TRUE(
      parse({"sweep", "MODEL", "--set", "Res=1:2", "--sample", "10", "--seed", "3"}, &o, &err))
      << err;
  EXPECT_EQ(o.sample, 10);
  EXPECT_EQ(o.seed, 3u);

  // The integrator: rk4 is the default, --auto the same as --integrator auto.
  const std::pair<std::vector<std::string>, std::pair<bool, bool>> integrators[] = {
      {{"run", "MODEL"}, {false, false}},
      {{"run", "MODEL", "--integrator", "rk4"}, {false, false}},
      {{"run", "MODEL", "--integrator=auto"}, {true, false}},
      {{"sweep", "MODEL", "--set", "Res=1", "--integrator", "stiff"}, {true, true}},
  };
  // Each row pairs arguments with the expected (autoStep, stiff); "stiff" sets both flags, and a
  // failure is labelled with the row's last argument.
  for (const auto& [args, expected] : integrators) {
    ASSERT_TRUE(parse(args, &o, &err)) << err;
    EXPECT_EQ(o.autoStep, expected.first) << args.back();
    EXPECT_EQ(o.stiff, expected.second) << args.back();
  }
  ASSERT_TRUE(parse({"run", "MODEL", "--out", "rc2.csv"}, &o, &err)) << err;
  // An --out name ending in .csv is stored without the extension, because the result file gets
  // .csv appended to it.
  EXPECT_EQ(o.outName, "rc2") << "filed as rc2.csv, not rc2.csv.csv";
  // --help is accepted even without a model, and the sweep help text lists --max-variants.
  ASSERT_TRUE(parse({"sweep", "--help"}, &o, &err)) << err;
  EXPECT_TRUE(o.help);
  EXPECT_NE(kirn::helpText(o).find("--max-variants N"), std::string::npos);

  ASSERT_TRUE(parse({"equations", "MODEL", "--mode", "3", "--latex"}, &o, &err)) << err;
  EXPECT_EQ(o.mode, 3);
  EXPECT_TRUE(o.latex);
}

// Each row must be refused, and the error must contain the given fragment; matching a fragment
// leaves the surrounding wording free to add names or the rejected value.
TEST_F(CommandLine, MistakesRefused) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "no command"},
      {{"simulate", "MODEL"}, "unknown command 'simulate'"},
      {{"run"}, "no model given"},
      {{"run", "/no/such.KIR"}, "model /no/such.KIR not found"},
      {{"run", "MODEL", "--out"}, "--out needs a value"},
      {{"run", "MODEL", "--out", "a/b"}, "without a folder"},
      {{"run", "MODEL", "--set", "Res=1"}, "--set is not an option of kirn run"},
      {{"run", "MODEL", "--fast"}, "unknown option --fast"},
      {{"run", "MODEL", "MODEL"}, "one model only"},
      {{"run", "MODEL", "--auto", "--auto"}, "--auto given twice"},
      {{"run", "MODEL", "--integrator", "bdf"}, "--integrator takes rk4, auto or stiff, not 'bdf'"},
      {{"run", "MODEL", "--integrator"}, "--integrator needs a value"},
      {{"run", "MODEL", "--auto", "--integrator", "rk4"}, "give one of them"},
      {{"run", "MODEL", "--fortran", "--integrator", "stiff"}, "C models only"},
      {{"equations", "MODEL", "--integrator", "auto"}, "not an option of kirn equations"},
      {{"sweep", "MODEL"}, "at least one --set"},
      {{"sweep", "MODEL", "--set", "Res=1:2:0"}, "at least 1"},
      {{"sweep", "MODEL", "--set", "Res=x"}, "'x' is not a number"},
      {{"sweep", "MODEL", "--set", "Res=1", "--set", "Res=2"}, "Res is set twice"},
      {{"sweep", "MODEL", "--set", "Res=1", "--jobs", "0"}, "--jobs takes a count"},
      {{"sweep", "MODEL", "--set", "Res=1", "--jobs", "two"}, "--jobs takes a count"},
      {{"sweep", "MODEL", "--set", "Res=1", "--seed", "4"}, "--seed goes with --sample"},
      {{"sweep", "MODEL", "--set", "Res=1", "--sample", "0"}, "--sample takes a count"},
      {{"sweep", "MODEL", "--set", "Res=1", "--max-tasks", "9"}, "go with --slurm"},
      {{"sweep", "MODEL", "--set", "Res=1", "--retry"}, "--retry needs the --folder"},
      {{"sweep", "MODEL", "--set", "Res=1:2:5", "--sample", "3"},
       "with --sample a range takes no COUNT"},
      {{"sweep", "MODEL", "--set", "Res=1", "--folder", "f", "--retry", "--force"}, "not both"},
      {{"sweep", "MODEL", "--set", "Res=1", "--timeout", "0"}, "--timeout takes seconds above 0"},
      {{"sweep", "MODEL", "--set", "Res=1", "--chunk", "4"}, "go with --slurm"},
      {{"sweep", "MODEL", "--set", "Res=1", "--max-variants", "-1"},
       "--max-variants takes a count"},
      {{"equations", "MODEL", "--mode", "10"}, "display mode from 0 to 9"},
      {{"equations", "MODEL", "--jobs", "2"}, "not an option of kirn equations"},
  };
  // A fresh options object and error string for each case, so that a message left over from an
  // earlier case cannot satisfy the find.
  for (const auto& [args, why] : cases) {
    kirn::KirnOptions o;
    std::string err;
    EXPECT_FALSE(parse(args, &o, &err)) << why;
    EXPECT_NE(err.find(why), std::string::npos) << "expected '" << why << "', got '" << err << "'";
  }
  kirn::KirnOptions o;
  std::string err;
  // notes.txt exists, so the refusal here is about its extension and not about a missing file.
  EXPECT_FALSE(parse({"run", (dir / "notes.txt").string()}, &o, &err));
  EXPECT_NE(err.find("neither a .KIE nor a .KIR"), std::string::npos) << err;
}
