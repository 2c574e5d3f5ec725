// "積分方程式" / "微分方程式": translate and start Tarnis.
#include "equation_viewer_launch.h"

#include <filesystem>

#include "run_texts.h"

RunOutcome launchEquationViewer(const BondGraphModel& model, EquationForm form,
                                const RunRequest& request, FileAccess& files, ProcessRunner& runner,
                                RunPrompts& prompts) {
  RunOutcome outcome;
  // Each step fills outcome itself when it fails, so the launch just returns it. Tarnis starts
  // only after all three steps succeed.
  if (!checkModelBeforeRun(model, &outcome)) return outcome;
  if (!writeModelForRun(model, request, files, &outcome)) return outcome;
  if (!translateModel(request, files, runner, prompts, &outcome)) return outcome;
  const std::string ini = (std::filesystem::path(request.workFolder) / "TarnisIni.txt").string();
  const std::string lines = std::to_string(request.compilerType == CompilerType::Fortran ? 1 : 0) +
                            "\n" + std::to_string(static_cast<int>(form)) + "\n";
  if (!files.writeFile(ini, lines)) {
    outcome.status = RunStatus::Failed;
    outcome.message = fillText(runText(kCannotWriteViewerSettings), {ini, files.lastReason()});
    outcome.caption = runText(kErrorCaption);
    return outcome;
  }
  // The viewer's argv holds only the program path, and it runs in the work folder.
  const ProcessCommand viewer{{findProgram("Tarnis", request.programFolder, request.workFolder)},
                              request.workFolder};
  // The command is recorded before the start, so a failed outcome still shows what was tried.
  outcome.commands.push_back(viewer);
  if (!runner.startDetached(viewer)) {
    outcome.status = RunStatus::Failed;
    outcome.message = runText(kViewerNotStarted);
    outcome.caption = runText(kErrorCaption);
    outcome.details = viewer.argv[0];
    return outcome;
  }
  outcome.status = RunStatus::Finished;
  return outcome;
}
