// The arguments of the kirn command-line tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler_type.h"
#include "sweep_setting.h"

namespace kirn {

enum class KirnCommand { Run, Sweep, Equations, Causality };

/// Which variant folders a finished sweep keeps (sweep.csv and summary.csv hold the results).
enum class KeepVariants { All, Failed, None };

struct KirnOptions {
  KirnCommand command = KirnCommand::Run;
  bool help = false;          ///< --help: print helpText() and stop (`command` chosen or not)
  bool commandGiven = false;  ///< false for "kirn --help"
  bool version = false;       ///< --version
  std::string model;          ///< a ".KIE" or ".KIR" file
  CompilerType compilerType = CompilerType::C;  ///< --fortran: fkirn and gfortran
  bool isFortran() const { return compilerType == CompilerType::Fortran; }
  bool autoStep = false;  ///< rungeauto instead of runge (--auto, --integrator auto)
  bool stiff = false;     ///< with autoStep: rungestiff (--integrator stiff; C only)
  std::string outName;    ///< run: the name the results are filed under
  std::string folder;     ///< run: the working folder; sweep: the sweep folder
  // sweep
  std::vector<SweepSetting> settings;
  int sample = 0;  ///< Latin hypercube draws; 0: the full product
  uint64_t seed = 1;
  bool seedGiven = false;  ///< without --seed a seed is drawn and printed
  int jobs = 0;            ///< worker processes; 0: the number of cores
  bool slurm = false;
  bool retry = false;
  bool force = false;                     ///< replace an earlier sweep in the folder
  KeepVariants keep = KeepVariants::All;  ///< --keep all|failed|none
  uint64_t maxVariants = 100000;          ///< a larger plan is refused
  double timeoutSeconds = 0;              ///< a variant's time limit; 0: none
  int chunk = 0;                          ///< Slurm: variants per task; 0: measured
  double endTime = 0;                     ///< the study's end time; 0: the model's
  double timeStep = 0;                    ///< the study's time step; 0: the model's
  long outputTimes = 0;                   ///< the study's number of output times; 0: the model's
  int maxTasks = 200;                     ///< tasks of a Slurm array at most
  std::vector<std::string> sbatchOptions;
  // equations
  int mode = 0;
  bool latex = false;
  // causality
  std::string writeTo;         ///< --write: the model with the assigned strokes
  std::vector<int> keepBonds;  ///< --keep-strokes: bond numbers whose strokes stay
  bool autoCausality = false;  ///< run, sweep: set every stroke first (.KIE only)
  bool trust = false;          ///< run, sweep: run a model whose equations call functions
                               ///< outside the math library (and remember it)
};

/// The usage text printed with a bad argument.
extern const char kKirnUsage[];
/// The version line of --version.
extern const char kKirnVersion[];

/// The text of "kirn --help" (`commandGiven` false) or "kirn COMMAND --help".
std::string helpText(const KirnOptions& options);

/// Read the arguments after the program name. "--help" (or "-h") anywhere and "--version" as
/// the first argument stop the reading with `help` or `version` set. Return false with a
/// message for an unknown
/// command or option, a missing or repeated value, a bad number, a "--set" that does not read,
/// a parameter set twice, a sweep without "--set", a missing model file, "--integrator stiff"
/// with "--fortran".
bool parseKirnArguments(const std::vector<std::string>& args, KirnOptions* options,
                        std::string* err);

}  // namespace kirn
