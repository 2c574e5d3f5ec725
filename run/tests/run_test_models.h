// The RC circuit drawn through the editing operations, as the run tests use it, and the
// recording prompts a run talks to.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run_pipeline.h"
#include "test_models.h"

/// SE1 (1 V) on bond 1 into a 1-junction, R1 (1000 Ohm) on bond 2, C1 (1 uF) on bond 3 with an
/// initial value; outputs Effort 3 (the capacitor voltage) and Flow 2 (the current); 5 ms in
/// steps of 1 us, 500 points. The voltage is 1 - exp(-t/tau), tau = 1 ms. Equations in the
/// language of `compilerType`.
void drawRcModel(Drawing& d, CompilerType compilerType);

/// Translate the example model `model` (a file under `examplesFolder`, e.g. "dcmotor.KIR" or
/// "fortran/dcmotor.KIR") with `translator` (a path) in `folder` and compile it there with the
/// integrator of `integratorFolder` by `compile` ("gcc -O2 -o temp temp.c runge.c -lm"); the
/// folder then holds "temp" and its "temp.PAR".
void buildExample(const std::string& folder, const std::string& examplesFolder,
                  const std::string& model, const std::string& translator,
                  const std::string& integratorFolder, const std::string& compile);

/// The DC motor example at rest after its transients, from its parameters by name: the
/// armature's 1-junction gives V0 = Ra i + Km w, the rotor's Km i = (Bm + Ng^2 Bl) w (the load's
/// friction seen through the gear), so w = Km V0 / (Ra b + Km^2) and i = (V0 - Km w) / Ra.
struct DcMotorSteadyState {
  double speed;      ///< FL6, the motor
  double loadSpeed;  ///< FL9, Ng w
  double current;    ///< FL3
};
DcMotorSteadyState dcMotorSteadyState(const std::function<double(const std::string&)>& parameter);

/// The last row of a results text ("T,FL3,...") by column label.
std::map<std::string, double> lastResultsRow(const std::string& csv);

/// Answers the name question and records everything the run asked or said, in order.
class RecordingPrompts : public RunPrompts {
 public:
  bool askOutputFileName(std::string* name) override;
  void showCompilationStatus(const std::string& message, const std::string& caption,
                             const std::string& diagnostics) override;
  void stepStarted(RunStep step) override;
  void simulationProgress(const ProgressEstimate& estimate) override {
    percents.push_back(estimate.percent());
  }

  std::string name = "rc";
  bool answer = true;  ///< false: the name dialog is closed without OK
  std::vector<std::string> events;
  std::string statusDiagnostics;
  std::vector<int> percents;  ///< of each progress report of the simulation
};
