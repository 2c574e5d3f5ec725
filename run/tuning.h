// Live tuning of a compiled model: the program a run compiled is run again with new parameter
// values, without translating or compiling. The program is copied once into a scratch folder of
// its own; each run writes a "temp.PAR" there with the values set, starts the program there
// through the caller's ProcessRunner and reads the "temp.csv" it leaves. The working folder of
// the model (its own "temp.PAR", "temp.csv" and the described run's files) is never touched.
//
// Files in the scratch folder:
//   temp       the compiled program, copied in by prepare()
//   temp.PAR   the parameter file of the model with the values set, written before each run
//   temp.csv   the results of the last run (removed before each run, so a program that fails
//              never leaves an earlier run's results to be read as its own)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parameter_records.h"
#include "process_runner.h"

/// How one tuned run went, with the time of its parts.
struct TuningRun {
  bool ok = false;
  std::string message;      ///< why it failed (a file, the program's exit and its message)
  std::string output;       ///< what the program printed
  std::string results;      ///< the text of "temp.csv"
  double writeSeconds = 0;  ///< writing "temp.PAR"
  double runSeconds = 0;    ///< the program alone, start to end
  double readSeconds = 0;   ///< reading "temp.csv"
};

class Tuning {
 public:
  using Parameter = kirn::ParameterRecords::Entry;

  /// Take the compiled program `program` and the text of the parameter file it was translated
  /// with, `parameterFile`; make `scratchFolder` (with its parents) and copy the program in.
  /// Return false with a message when the parameter file does not read (a translation that did
  /// not finish), the program is missing or the folder cannot be written. Data files the model
  /// reads by a name relative to the working folder (`dataFiles`, e.g. "wind.dat" or
  /// "data/wind.dat") are reached from the scratch folder through a link to the first part of
  /// their name in `workFolder`.
  bool prepare(const std::string& program, std::string_view parameterFile,
               const std::string& scratchFolder, std::string* err,
               const std::string& workFolder = std::string(),
               const std::vector<std::string>& dataFiles = {});

  /// The parameters (PA records) with their current values, in the file's order.
  std::vector<Parameter> parameters() const { return records_.parameters(); }
  /// Set parameter `name`; false when the model has no such parameter.
  bool setValue(std::string_view name, double value) { return records_.setValue(name, value); }
  /// The text of "temp.PAR" with the values set: every record in the translator's layout, a
  /// changed value written with as many digits (at most 17) as it takes to read back exactly.
  std::string parameterFile() const { return records_.text(); }

  /// Run the program once with the values set (the caller's runner, which may keep a window
  /// painting while it waits). A cancel of the runner ends the run with ok false.
  TuningRun run(ProcessRunner& runner);

  const std::string& scratchFolder() const { return folder_; }

 private:
  kirn::ParameterRecords records_;
  std::string folder_;
  bool prepared_ = false;
};
