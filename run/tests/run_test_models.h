// The RC circuit drawn through the editing operations, as the run tests use it, and the
// recording prompts a run talks to.
#pragma once

#include <string>
#include <vector>

#include "run_pipeline.h"
#include "test_models.h"

/// SE1 (1 V) on bond 1 into a 1-junction, R1 (1000 Ohm) on bond 2, C1 (1 uF) on bond 3 with an
/// initial value; outputs Effort 3 (the capacitor voltage) and Flow 2 (the current); 5 ms in
/// steps of 1 us, 500 points. The voltage is 1 - exp(-t/tau), tau = 1 ms. Equations in the
/// language of `compilerType`.
void drawRcModel(Drawing& d, CompilerType compilerType);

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
