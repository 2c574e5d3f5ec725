// "積分方程式" / "微分方程式": translate the drawn model and start the equation viewer Tarnis on
// it. Tarnis reads "TarnisIni.txt" (line 1 the compiler type, line 2 the form: 0 integral,
// 1 differential), the translator's source and "sysvar.txt", and deletes them.
#pragma once

#include "bond_graph_model.h"
#include "process_runner.h"
#include "run_pipeline.h"

enum class EquationForm { Integral = 0, Differential = 1 };

/// The checks (characteristic equations, connections), temp.KIR, the translator (waited for),
/// "TarnisIni.txt", then Tarnis started without waiting. Uses request.workFolder,
/// compilerType and programFolder. A failed check gives Refused with its message; a translator
/// that stops with an error gives Failed with its messages and starts no viewer.
RunOutcome launchEquationViewer(const BondGraphModel& model, EquationForm form,
                                const RunRequest& request, FileAccess& files, ProcessRunner& runner,
                                RunPrompts& prompts);
