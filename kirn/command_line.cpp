// Reading kirn's arguments into KirnOptions; every mistake is found before anything runs.
#include "command_line.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <set>

namespace kirn {

const char kKirnUsage[] =
    "usage: kirn run MODEL [--fortran] [--integrator rk4|auto|stiff] [--out NAME] [--folder DIR]\n"
    "       kirn sweep MODEL --set NAME=V1,V2,... --set NAME=FROM:TO:COUNT[:log] ...\n"
    "                  [--sample N [--seed S]] [--jobs N] [--fortran] [--integrator rk4|auto|stiff]\n"
    "                  [--folder DIR] [--timeout SECONDS] [--max-variants N] [--retry | --force]\n"
    "                  [--keep all|failed|none]\n"
    "                  [--slurm [--max-tasks N] [--chunk N] [--sbatch OPTION]...]\n"
    "       kirn equations MODEL [--mode N] [--latex] [--fortran]\n"
    "MODEL is a workbench model (.KIE) or a model description file (.KIR).\n"
    "--integrator: fixed-step Runge-Kutta (the default), automatic step, or BDF for stiff\n"
    "models (C only); --auto is --integrator auto.\n";

namespace {

template <typename Int>
bool parseWhole(const std::string& text, Int* value) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

bool parseKirnArguments(const std::vector<std::string>& args, KirnOptions* o, std::string* err) {
  *o = KirnOptions();
  if (args.empty()) {
    *err = "no command";
    return false;
  }
  const std::string& command = args[0];
  if (command == "run")
    o->command = KirnCommand::Run;
  else if (command == "sweep")
    o->command = KirnCommand::Sweep;
  else if (command == "equations")
    o->command = KirnCommand::Equations;
  else {
    *err = "unknown command '" + command + "'";
    return false;
  }
  const bool run = o->command == KirnCommand::Run, sweep = o->command == KirnCommand::Sweep,
             equations = o->command == KirnCommand::Equations;

  std::vector<std::string> setTexts;
  std::set<std::string> seen;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string a = args[i], value;
    bool hasValue = false;
    if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos && a.rfind("--set", 0) != 0 &&
        a.rfind("--sbatch", 0) != 0) {
      value = a.substr(a.find('=') + 1);
      a = a.substr(0, a.find('='));
      hasValue = true;
    }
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
    auto once = [&](const char* name) {
      if (!seen.insert(name).second) {
        *err = std::string(name) + " given twice";
        return false;
      }
      return true;
    };
    auto allowed = [&](bool ok) {
      if (!ok) *err = a + " is not an option of kirn " + command;
      return ok;
    };

    if (a == "--fortran") {
      if (!allowed(true) || !once("--fortran")) return false;
      o->fortran = true;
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
      o->autoStep = v != "rk4";
      o->stiff = v == "stiff";
    } else if (a == "--out") {
      if (!allowed(run) || !once("--out") || !takeValue(&o->outName)) return false;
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
      o->keep = v == "all" ? KeepVariants::All : v == "failed" ? KeepVariants::Failed : KeepVariants::None;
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
      if (!parseNumber(v, &o->timeoutSeconds) || o->timeoutSeconds <= 0 ||
          o->timeoutSeconds > 1e7) {
        *err = "--timeout takes seconds above 0, not '" + v + "'";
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
      if (!parseWhole(v, &o->mode) || o->mode < 0 || o->mode > 9) {
        *err = "--mode takes a display mode from 0 to 9, not '" + v + "'";
        return false;
      }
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
  if (!std::filesystem::is_regular_file(o->model, ec)) {
    *err = "model " + o->model + " not found";
    return false;
  }
  std::string ext = std::filesystem::path(o->model).extension().string();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ext != ".KIE" && ext != ".KIR") {
    *err = "model " + o->model + " is neither a .KIE nor a .KIR file";
    return false;
  }
  if (seen.count("--auto") && seen.count("--integrator")) {
    *err = "--auto is --integrator auto: give one of them";
    return false;
  }
  if (o->stiff && o->fortran) {
    *err = "--integrator stiff works with C models only (rungestiff.c has no Fortran twin)";
    return false;
  }
  if (sweep) {
    if (setTexts.empty()) {
      *err = "a sweep needs at least one --set";
      return false;
    }
    if (seen.count("--seed") && !o->sample) {
      *err = "--seed goes with --sample";
      return false;
    }
    if ((seen.count("--max-tasks") || seen.count("--chunk") || !o->sbatchOptions.empty()) &&
        !o->slurm) {
      *err = "--max-tasks, --chunk and --sbatch go with --slurm";
      return false;
    }
    if (o->retry && o->force) {
      *err = "--retry continues the earlier sweep, --force replaces it: not both";
      return false;
    }
    if (o->retry && o->folder.empty()) {
      *err = "--retry needs the --folder of the earlier sweep";
      return false;
    }
    std::set<std::string> names;
    for (const std::string& text : setTexts) {
      SweepSetting s;
      if (!parseSweepSetting(text, o->sample > 0, &s, err)) return false;
      if (!names.insert(s.name).second) {
        *err = "parameter " + s.name + " is set twice";
        return false;
      }
      o->settings.push_back(s);
    }
  }
  return true;
}

}  // namespace kirn
