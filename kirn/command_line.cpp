// Reading kirn's arguments into KirnOptions; every mistake is found before anything runs.
#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <set>

namespace kirn {

// helpText puts this summary of the four commands before kGeneralHelp when no command was read.
const char kKirnUsage[] =
    "usage: kirn run MODEL [--fortran] [--integrator rk4|auto|stiff] [--out NAME] [--folder DIR]\n"
    "       kirn sweep MODEL --set NAME=V1,V2,... --set NAME=FROM:TO:COUNT[:log] ...\n"
    "                  [--sample N [--seed S]] [--jobs N] [--fortran] [--integrator "
    "rk4|auto|stiff]\n"
    "                  [--folder DIR] [--end T] [--step H] [--outputs N] [--timeout SECONDS]\n"
    "                  [--max-variants N] [--retry | --force] [--keep all|failed|none]\n"
    "                  [--slurm [--max-tasks N] [--chunk N] [--sbatch OPTION]...]\n"
    "       kirn equations MODEL [--mode N] [--latex] [--fortran]\n"
    "       kirn causality MODEL.KIE [--keep-strokes B1,B2,...] [--write OUT.KIE]\n"
    "MODEL is a workbench model (.KIE) or a model description file (.KIR).\n"
    "--integrator: fixed-step Runge-Kutta (the default), automatic step, or BDF for stiff\n"
    "models (C only); --auto is --integrator auto.\n"
    "run and sweep take --auto-causality: a .KIE model gets every causal stroke set first.\n"
    "run and sweep refuse a model whose equations call functions outside the math library\n"
    "unless given --trust (or accepted before: the model is a program).\n";

const char kKirnVersion[] = "kirn (KIRN version 2.2)\n";

namespace {

// Shown only together with kKirnUsage, when the arguments named no command.
const char kGeneralHelp[] =
    "kirn runs bond-graph models without the window: the workbench's run pipeline for scripts,\n"
    "parameter studies here or on a Slurm cluster, and the state equations as text.\n\n"
    "Commands:\n"
    "  run        translate, compile, simulate and file the results, as the workbench does\n"
    "  sweep      run one compiled model over many parameter values (a study in a folder)\n"
    "  equations  print the state equations in one of the viewer's forms\n"
    "  causality  set every causal stroke of a workbench model and say what it found\n\n"
    "kirn COMMAND --help says more. Exit status: 0 success, 1 a run or a variant failed,\n"
    "2 a bad argument (found before anything runs), 128 + signal when interrupted (130: Ctrl-C).\n";

const char kRunHelp[] =
    "usage: kirn run MODEL [--fortran] [--integrator rk4|auto|stiff] [--out NAME] [--folder "
    "DIR]\n\n"
    "Translates, compiles and simulates MODEL (.KIE or .KIR) in the working folder DIR (default:\n"
    "the current folder) and files the results as the workbench does there: the compile command\n"
    "and folders of its kirn.ini, else gcc/gfortran -O2 and Csv/. Prints the filed paths.\n\n"
    "  --fortran      translate with fkirn and compile with gfortran\n"
    "  --integrator I rk4 (fixed-step Runge-Kutta, the default), auto (automatic step,\n"
    "                 rungeauto; --auto is the same) or stiff (BDF on SUNDIALS CVODE, C only)\n"
    "  --out NAME     file the results as NAME.csv (default: the model's name)\n"
    "  --folder DIR   the working folder\n";

const char kSweepHelp[] =
    "usage: kirn sweep MODEL --set NAME=VALUES ... [options]\n\n"
    "Compiles MODEL once and runs it for every variant of the settings, each in its own folder of\n"
    "the study folder, then writes plan.csv, sweep.csv (every row of every variant) and\n"
    "summary.csv (one line per variant).\n\n"
    "  --set NAME=V1,V2,...             the values of parameter NAME, or of an initial value\n"
    "                                   named by its label and bond (--set DP2=0,0.1)\n"
    "  --set NAME=FROM:TO:COUNT[:log]   COUNT values from FROM to TO (evenly, or in the "
    "logarithm)\n"
    "  --sample N [--seed S]            N Latin hypercube draws instead of the full product;\n"
    "                                   ranges then take no COUNT (NAME=FROM:TO[:log])\n"
    "  --jobs N                         variants run side by side (default: the cores)\n"
    "  --timeout SECONDS                end a variant that runs longer (\"timed out\")\n"
    "  --max-variants N                 refuse a larger plan (default 100000)\n"
    "  --folder DIR                     the study folder (default: sweep-<model>)\n"
    "  --retry                          run again the variants of the study in DIR that are not "
    "ok\n"
    "  --force                          replace the study in DIR (kirn's own files only)\n"
    "  --end T, --step H, --outputs N   the study's end time, time step and output times\n"
    "  --fortran, --integrator I        as for kirn run\n"
    "  --slurm                          run the variants as one Slurm job array\n"
    "  --max-tasks N                    tasks of the array at most (default 200)\n"
    "  --chunk N                        variants per task (default: about a second of work)\n"
    "  --sbatch OPTION                  passed to sbatch as it stands (repeatable)\n\n"
    "Example:\n"
    "  kirn sweep examples/rc.KIR --set Res=100:10000:20:log --set Cap=1e-6,2.2e-6 --folder "
    "rc-study\n";

const char kEquationsHelp[] =
    "usage: kirn equations MODEL [--mode N] [--latex] [--fortran]\n\n"
    "Translates MODEL in memory and prints its state equations in the viewer's form N, one a "
    "line:\n"
    "0 integral, 1 differential, 2 mechanical names, 3 electrical names, 4 to 9 the extended\n"
    "forms. --latex prints LaTeX display math instead.\n";

// Succeeds only when from_chars consumes the whole text and the value fits Int. So "", "12x", " 5"
// and "+5" fail, and so does a number past Int's range.
template <typename Int>
bool parseWhole(const std::string& text, Int* value) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

const char kCausalityHelp[] =
    "usage: kirn causality MODEL.KIE [--keep-strokes B1,B2,...] [--write OUT.KIE]\n\n"
    "Sets every causal stroke of the workbench model as the workbench's automatic causality does\n"
    "(sources, then storage elements in integral causality, then resistors) and prints what it\n"
    "found: integral causality everywhere, storage elements forced into derivative causality,\n"
    "algebraic loops or conflicts, each naming its element and bonds. Exit status 1 on a "
    "conflict.\n\n"
    "  --keep-strokes B1,B2,...   keep the strokes of these bonds (numbers), set the rest\n"
    "  --write OUT.KIE            save the model with the strokes set (nothing else changes)\n\n"
    "kirn run and kirn sweep take --auto-causality to do the same to a .KIE model first.\n";

// Without a command, the usage and the general help are joined. With one, only that command's page
// is returned. The last return covers a command value outside the four cases.
std::string helpText(const KirnOptions& o) {
  if (!o.commandGiven) return std::string(kKirnUsage) + "\n" + kGeneralHelp;
  switch (o.command) {
    case KirnCommand::Run:
      return kRunHelp;
    case KirnCommand::Sweep:
      return kSweepHelp;
    case KirnCommand::Equations:
      return kEquationsHelp;
    case KirnCommand::Causality:
      return kCausalityHelp;
  }
  return kGeneralHelp;
}

// Options are reset first, so nothing from an earlier call survives. The work goes in stages: the
// command word, a scan for --help, the options one by one, and then the checks that need all of
// them: the model file, its extension, the combinations, and the --set settings.
bool parseKirnArguments(const std::vector<std::string>& args, KirnOptions* o, std::string* err) {
  *o = KirnOptions();
  if (args.empty()) {
    *err = "no command";
    return false;
  }
  const std::string& command = args[0];
  // --help and --version are read here only as the first word, before any command is needed.
  if (command == "--help" || command == "-h") {
    o->help = true;
    return true;
  }
  if (command == "--version") {
    o->version = true;
    return true;
  }
  if (command == "run")
    o->command = KirnCommand::Run;
  else if (command == "sweep")
    o->command = KirnCommand::Sweep;
  else if (command == "equations")
    o->command = KirnCommand::Equations;
  else if (command == "causality")
    o->command = KirnCommand::Causality;
  else {
    *err = "unknown command '" + command + "'";
    return false;
  }
  // commandGiven lets helpText tell "kirn --help" apart from "kirn run --help".
  o->commandGiven = true;
  const bool run = o->command == KirnCommand::Run, sweep = o->command == KirnCommand::Sweep,
             equations = o->command == KirnCommand::Equations,
             causality = o->command == KirnCommand::Causality;
  // A --help anywhere after the command wins before any option is checked. So "kirn sweep --bogus
  // --help" prints the sweep page, with no error and no model needed.
  for (size_t i = 1; i < args.size(); ++i)
    if (args[i] == "--help" || args[i] == "-h") {
      o->help = true;
      return true;
    }

  std::vector<std::string> setTexts;
  // seen holds each single-use option met so far. --set and --sbatch may repeat and never enter
  // it. After the loop it also shows whether --auto, --integrator, --seed, --max-tasks or --chunk
  // were given.
  std::set<std::string> seen;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string a = args[i], value;
    bool hasValue = false;
    // NAME=VALUE is split here for every long option except --set and --sbatch, whose values carry
    // '=' of their own. "--folder=out" becomes a "--folder" with value "out", while "--set=R=1,2"
    // stays whole and is cut later after its six characters.
    if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos && a.rfind("--set", 0) != 0 &&
        a.rfind("--sbatch", 0) != 0) {
      value = a.substr(a.find('=') + 1);
      a = a.substr(0, a.find('='));
      hasValue = true;
    }
    // Uses the text after '=' if there was one. Otherwise it takes the next argument and moves i
    // past it, so that argument is not read again as an option or model. "--out=" gives an empty
    // value, which callers check where it matters.
    auto takeValue = [&](std::string* v) {
      if (hasValue) {
        *v = value;
        return true;
      }
      if (i + 1 >= args.size()) {
        *err = a + " needs a value";
        return false;
      }
      *v = args[++i];
      return true;
    };
    // Fails with "NAME given twice" when the name is already in seen.
    auto once = [&](const char* name) {
      if (!seen.insert(name).second) {
        *err = std::string(name) + " given twice";
        return false;
      }
      return true;
    };
    // Tested before once, so an option foreign to the command is reported as such even when it is
    // repeated. The message names the option without its "=VALUE".
    auto allowed = [&](bool ok) {
      if (!ok) *err = a + " is not an option of kirn " + command;
      return ok;
    };

    // The only option every command accepts.
    if (a == "--fortran") {
      if (!allowed(true) || !once("--fortran")) return false;
      o->compilerType = CompilerType::Fortran;
    } else if (a == "--auto") {
      if (!allowed(run || sweep) || !once("--auto")) return false;
      o->autoStep = true;
    } else if (a == "--integrator") {
      std::string v;
      if (!allowed(run || sweep) || !once("--integrator") || !takeValue(&v)) return false;
      if (v != "rk4" && v != "auto" && v != "stiff") {
        *err = "--integrator takes rk4, auto or stiff, not '" + v + "'";
        return false;
      }
      // rk4 clears autoStep, while auto and stiff set it; stiff also sets stiff. Giving --auto as
      // well is refused after the loop.
      o->autoStep = v != "rk4";
      o->stiff = v == "stiff";
    } else if (a == "--out") {
      if (!allowed(run) || !once("--out") || !takeValue(&o->outName)) return false;
      // "run1.csv" becomes "run1". The name ".csv" is exactly four characters, so it is not
      // shortened and is kept as the name.
      if (o->outName.size() > 4 && o->outName.compare(o->outName.size() - 4, 4, ".csv") == 0)
        o->outName.resize(o->outName.size() - 4);  // the results are filed as NAME.csv
      if (o->outName.empty() || o->outName.find('/') != std::string::npos) {
        *err = "--out takes a file name without a folder";
        return false;
      }
    } else if (a == "--folder") {
      if (!allowed(run || sweep) || !once("--folder") || !takeValue(&o->folder)) return false;
      if (o->folder.empty()) {
        *err = "--folder needs a value";
        return false;
      }
    } else if (a == "--set" || a.rfind("--set=", 0) == 0) {
      // The texts are only gathered here. They are parsed after the loop, once it is known whether
      // --sample was given, since --sample may come after --set.
      if (!allowed(sweep)) return false;
      std::string text;
      if (a == "--set") {
        if (i + 1 >= args.size()) {
          *err = "--set needs a value";
          return false;
        }
        text = args[++i];
      } else {
        text = a.substr(6);
      }
      setTexts.push_back(text);
    } else if (a == "--sample") {
      std::string v;
      if (!allowed(sweep) || !once("--sample") || !takeValue(&v)) return false;
      // A count below 1 is refused, so a nonzero sample later always means sampling was asked for.
      if (!parseWhole(v, &o->sample) || o->sample < 1) {
        *err = "--sample takes a count of at least 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--seed") {
      std::string v;
      if (!allowed(sweep) || !once("--seed") || !takeValue(&v)) return false;
      if (!parseWhole(v, &o->seed)) {
        *err = "--seed takes a whole number, not '" + v + "'";
        return false;
      }
      // Records that --seed was given; the seed's value cannot show that by itself.
      o->seedGiven = true;
    } else if (a == "--jobs") {
      std::string v;
      if (!allowed(sweep) || !once("--jobs") || !takeValue(&v)) return false;
      if (!parseWhole(v, &o->jobs) || o->jobs < 1) {
        *err = "--jobs takes a count of at least 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--slurm") {
      if (!allowed(sweep) || !once("--slurm")) return false;
      o->slurm = true;
    } else if (a == "--retry") {
      if (!allowed(sweep) || !once("--retry")) return false;
      o->retry = true;
    } else if (a == "--force") {
      if (!allowed(sweep) || !once("--force")) return false;
      o->force = true;
    } else if (a == "--keep") {
      std::string v;
      if (!allowed(sweep) || !once("--keep") || !takeValue(&v)) return false;
      if (v != "all" && v != "failed" && v != "none") {
        *err = "--keep takes all, failed or none, not '" + v + "'";
        return false;
      }
      o->keep = v == "all"      ? KeepVariants::All
                : v == "failed" ? KeepVariants::Failed
                                : KeepVariants::None;
    } else if (a == "--max-variants") {
      std::string v;
      if (!allowed(sweep) || !once("--max-variants") || !takeValue(&v)) return false;
      if (!parseWhole(v, &o->maxVariants) || o->maxVariants < 1) {
        *err = "--max-variants takes a count of at least 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--timeout") {
      std::string v;
      if (!allowed(sweep) || !once("--timeout") || !takeValue(&v)) return false;
      // Besides a value above 0, timeouts beyond 1e7 seconds are refused.
      if (!parseNumber(v, &o->timeoutSeconds) || o->timeoutSeconds <= 0 ||
          o->timeoutSeconds > 1e7) {
        *err = "--timeout takes seconds above 0, not '" + v + "'";
        return false;
      }
    } else if (a == "--end" || a == "--step") {
      std::string v;
      // target points at the field to fill, so --end and --step share one check and one message
      // that names whichever was given.
      double* target = a == "--end" ? &o->endTime : &o->timeStep;
      if (!allowed(sweep) || !once(a == "--end" ? "--end" : "--step") || !takeValue(&v))
        return false;
      if (!parseNumber(v, target) || *target <= 0) {
        *err = a + " takes a time above 0, not '" + v + "'";
        return false;
      }
    } else if (a == "--outputs") {
      std::string v;
      if (!allowed(sweep) || !once("--outputs") || !takeValue(&v)) return false;
      // The count must lie between 1 and 100000000.
      if (!parseWhole(v, &o->outputTimes) || o->outputTimes < 1 || o->outputTimes > 100000000) {
        *err = "--outputs takes a count from 1 to 100000000, not '" + v + "'";
        return false;
      }
    } else if (a == "--chunk") {
      std::string v;
      if (!allowed(sweep) || !once("--chunk") || !takeValue(&v)) return false;
      if (!parseWhole(v, &o->chunk) || o->chunk < 1) {
        *err = "--chunk takes a count of at least 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--max-tasks") {
      std::string v;
      if (!allowed(sweep) || !once("--max-tasks") || !takeValue(&v)) return false;
      if (!parseWhole(v, &o->maxTasks) || o->maxTasks < 1) {
        *err = "--max-tasks takes a count of at least 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--sbatch" || a.rfind("--sbatch=", 0) == 0) {
      // The next argument is taken as it stands, even when it starts with "--". "--sbatch
      // --time=5" passes "--time=5", and since '=' splitting skips --sbatch, "--sbatch=--time=5"
      // gives the same.
      if (!allowed(sweep)) return false;
      std::string v;
      if (a == "--sbatch") {
        if (i + 1 >= args.size()) {
          *err = "--sbatch needs a value";
          return false;
        }
        v = args[++i];
      } else {
        v = a.substr(9);
      }
      o->sbatchOptions.push_back(v);
    } else if (a == "--mode") {
      std::string v;
      if (!allowed(equations) || !once("--mode") || !takeValue(&v)) return false;
      // The value must be a display mode from 0 to 9.
      if (!parseWhole(v, &o->mode) || o->mode < 0 || o->mode > 9) {
        *err = "--mode takes a display mode from 0 to 9, not '" + v + "'";
        return false;
      }
    } else if (a == "--write") {
      if (!allowed(causality) || !once("--write") || !takeValue(&o->writeTo)) return false;
      if (o->writeTo.empty()) {
        *err = "--write needs a file name";
        return false;
      }
    } else if (a == "--keep-strokes") {
      std::string v;
      if (!allowed(causality) || !once("--keep-strokes") || !takeValue(&v)) return false;
      // Splits on commas and reads the last field up to the end; the loop runs while from is at
      // most the size. "3,5" gives 3 then 5 (from reaches 4 > 3). In "3,5," the fourth position
      // yields an empty field, which fails, as an empty value does. Repeats are accepted, and the
      // range is checked against the model in causalityCommand.
      size_t from = 0;
      while (from <= v.size()) {
        const size_t comma = std::min(v.find(',', from), v.size());
        int number = 0;
        if (!parseWhole(v.substr(from, comma - from), &number) || number < 1) {
          *err = "--keep-strokes takes bond numbers separated by commas, not '" + v + "'";
          return false;
        }
        o->keepBonds.push_back(number);
        from = comma + 1;
      }
    } else if (a == "--trust") {
      if (!allowed(run || sweep) || !once("--trust")) return false;
      o->trust = true;
    } else if (a == "--auto-causality") {
      if (!allowed(run || sweep) || !once("--auto-causality")) return false;
      o->autoCausality = true;
    } else if (a == "--latex") {
      if (!allowed(equations) || !once("--latex")) return false;
      o->latex = true;
    } else if (a.rfind("--", 0) == 0 || (a.size() > 1 && a[0] == '-')) {
      *err = "unknown option " + a;
      return false;
    } else if (o->model.empty()) {
      o->model = a;
    } else {
      *err = "one model only ('" + o->model + "' and '" + a + "')";
      return false;
    }
  }

  if (o->model.empty()) {
    *err = "no model given";
    return false;
  }
  std::error_code ec;
  // The error_code form returns false without throwing for a missing or unreadable path. A folder
  // fails as well.
  if (!std::filesystem::is_regular_file(o->model, ec)) {
    *err = "model " + o->model + " not found";
    return false;
  }
  std::string ext = std::filesystem::path(o->model).extension().string();
  // The extension is compared in upper case, so "rc.kir" and "RC.KIR" both pass. toupper gets an
  // unsigned char value so bytes above 127 stay valid input.
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ext != ".KIE" && ext != ".KIR") {
    *err = "model " + o->model + " is neither a .KIE nor a .KIR file";
    return false;
  }
  // Both kirn causality and --auto-causality work on strokes, which only a .KIE model has.
  if ((causality || o->autoCausality) && ext != ".KIE") {
    *err = causality ? "kirn causality needs a workbench model (.KIE): a .KIR file has no strokes"
                     : "--auto-causality needs a workbench model (.KIE)";
    return false;
  }
  // Checked after the loop because the two may come in either order.
  if (seen.count("--auto") && seen.count("--integrator")) {
    *err = "--auto is --integrator auto: give one of them";
    return false;
  }
  // Tested once both --fortran and --integrator are known, whichever came first.
  if (o->stiff && o->isFortran()) {
    *err = "--integrator stiff works with C models only (rungestiff.c has no Fortran twin)";
    return false;
  }
  if (sweep) {
    if (setTexts.empty()) {
      *err = "a sweep needs at least one --set";
      return false;
    }
    // A sample of zero means no --sample was given, since that option refuses counts below 1.
    if (seen.count("--seed") && !o->sample) {
      *err = "--seed goes with --sample";
      return false;
    }
    // --sbatch never enters seen, so its use is read from sbatchOptions instead.
    if ((seen.count("--max-tasks") || seen.count("--chunk") || !o->sbatchOptions.empty()) &&
        !o->slurm) {
      *err = "--max-tasks, --chunk and --sbatch go with --slurm";
      return false;
    }
    if (o->retry && o->force) {
      *err = "--retry continues the earlier sweep, --force replaces it: not both";
      return false;
    }
    // --retry needs a folder given explicitly: it continues an existing study, so the default
    // folder name is not used.
    if (o->retry && o->folder.empty()) {
      *err = "--retry needs the --folder of the earlier sweep";
      return false;
    }
    std::set<std::string> names;
    for (const std::string& text : setTexts) {
      SweepSetting s;
      // The sampling flag tells parseSweepSetting whether a range may omit its COUNT. A range that
      // still comes back with values is refused below.
      if (!parseSweepSetting(text, o->sample > 0, &s, err)) return false;
      if (o->sample > 0 && s.range && !s.values.empty()) {
        *err = "--set " + text + ": with --sample a range takes no COUNT (NAME=FROM:TO[:log]); " +
               "--sample N draws N values of every range";
        return false;
      }
      // The same name in two --set options is refused, for example "--set R=1 --set R=2".
      if (!names.insert(s.name).second) {
        *err = "parameter " + s.name + " is set twice";
        return false;
      }
      // Settings are kept in command-line order.
      o->settings.push_back(s);
    }
  }
  return true;
}

}  // namespace kirn
