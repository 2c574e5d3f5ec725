// The RC circuit and the recording prompts of the run tests.
#include "run_test_models.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "model_checks.h"

void drawRcModel(Drawing& d, CompilerType compilerType) {
  // Chooses the equation dialect: the C strings end statements with semicolons, while the Fortran
  // strings start in column seven as fixed-form Fortran requires.
  const bool c = compilerType == CompilerType::C;
  const int se = d.place(ElementKind::SE, 100, 200);
  const int j = d.place(ElementKind::OneJunction, 300, 200);
  const int r = d.place(ElementKind::R, 300, 80);
  const int cap = d.place(ElementKind::C, 500, 200);
  // Bonds are made in this order, so m.bonds[0] is source to junction, [1] junction to resistor
  // and [2] junction to capacitor; the strokes and the initial value below index them that way.
  ASSERT_EQ(d.bond(se, j), EditEvent::BondMade);
  ASSERT_EQ(d.bond(j, r), EditEvent::BondMade);
  ASSERT_EQ(d.bond(j, cap), EditEvent::BondMade);
  BondGraphModel& m = *d.model;
  std::string err;
  ASSERT_TRUE(m.setElementTexts(se, c ? "E=E0;" : "      E=E0", "E0", "1.0", "V", "", &err));
  // The single Fortran line folds both C branches into one formula: J=0 gives Z*Res**1, and J=1
  // gives Z*Res**(-1), the same as Z/Res.
  ASSERT_TRUE(
      m.setElementTexts(r, c ? "if(J==0) R=Z*Res;\r\nif(J!=0) R=Z/Res;" : "      R=Z*Res**(1-2*J)",
                        "Res", "1000.0", "Ohm", "", &err));
  ASSERT_TRUE(
      m.setElementTexts(cap, c ? "C=Z/Cap;" : "      C=Z/Cap", "Cap", "1.0E-06", "F", "", &err));
  ASSERT_TRUE(m.addOutput("Effort", "3", &err)) << err;
  ASSERT_TRUE(m.addOutput("Flow", "2", &err)) << err;
  ASSERT_TRUE(m.setNumericalConditions("0.00000E+00", "5.00000E-03", "1.00000E-06", "500",
                                       compilerType, &err))
      << err;
  // Strokes as the user sets them from the right button: at the junction on the source's and
  // the resistor's bonds, at the capacitor on its own (the run button's junction check passes).
  m.bonds[0].strokeAtHead = true;
  m.bonds[1].strokeAtHead = false;
  m.bonds[2].strokeAtHead = true;
  std::vector<int> marked;
  // The run refuses a model whose junctions fail this check, so the strokes set above must pass it
  // before the drawing is usable.
  ASSERT_TRUE(checkJunctions(m, &marked));
  // Index 2 is the capacitor's bond, the third one made, which is the one that carries the zero
  // initial value.
  ASSERT_TRUE(m.prepareInitialValue(2));
  ASSERT_TRUE(m.setInitialValue(2, true, "0.0000000E+00", compilerType, &err)) << err;
}

void buildExample(const std::string& folder, const std::string& examplesFolder,
                  const std::string& model, const std::string& translator,
                  const std::string& integratorFolder, const std::string& compile) {
  namespace fs = std::filesystem;
  const fs::path work(folder);
  // The translator gets no arguments, so the model must sit in the folder under the name temp.KIR.
  fs::copy_file(fs::path(examplesFolder) / model, work / "temp.KIR",
                fs::copy_options::overwrite_existing);
  // Both integrators are copied whatever the language, so the same call serves the C and the
  // Fortran compile commands.
  for (const char* integrator : {"runge.c", "runge.f"})
    fs::copy_file(fs::path(integratorFolder) / integrator, work / integrator,
                  fs::copy_options::overwrite_existing);
  // The && chain skips the compile when translation fails, and std::system then returns nonzero;
  // each step's output stays in its own text file in the folder.
  const std::string line = "cd '" + folder + "' && '" + translator +
                           "' > translation.txt 2>&1 && " + compile + " > compile.txt 2>&1";
  ASSERT_EQ(std::system(line.c_str()), 0) << line;
  ASSERT_TRUE(fs::exists(work / "temp")) << line;
  ASSERT_TRUE(fs::exists(work / "temp.PAR")) << line;
}

DcMotorSteadyState dcMotorSteadyState(const std::function<double(const std::string&)>& parameter) {
  const double v0 = parameter("V0"), ra = parameter("Ra"), km = parameter("Km"),
               ng = parameter("Ng");
  // Effective friction at the motor shaft; the load's friction is scaled by Ng squared through the
  // gear.
  const double b = parameter("Bm") + ng * ng * parameter("Bl");
  // Example: V0=12, Ra=1, Km=0.1, b=0.01 gives w=1.2/0.02=60, then i=(12-6)/1=6, and Km i=0.6
  // equals b w.
  const double w = km * v0 / (ra * b + km * km);
  return {w, ng * w, (v0 - km * w) / ra};
}

std::map<std::string, double> lastResultsRow(const std::string& csv) {
  std::istringstream in(csv);
  std::string header, line, last;
  std::getline(in, header);
  // Empty lines are skipped, so a trailing newline does not leave the last row blank.
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  std::map<std::string, double> row;
  std::istringstream names(header), values(last);
  std::string name, value;
  // Pairs labels with values until either list runs out; "T,FL3\n0,1\n2,3\n" gives {T:2, FL3:3},
  // and a text with no data row gives an empty map.
  while (std::getline(names, name, ',') && std::getline(values, value, ','))
    row[name] = std::stod(value);
  return row;
}

bool RecordingPrompts::askOutputFileName(std::string* out) {
  // The question is recorded even when it is refused; on refusal *out is left unchanged.
  events.push_back("name?");
  if (answer) *out = name;
  return answer;
}

void RecordingPrompts::showCompilationStatus(const std::string& message, const std::string& caption,
                                             const std::string& diagnostics) {
  events.push_back(caption + ": " + message);
  // Only the latest diagnostics are kept, while every status message stays in events.
  statusDiagnostics = diagnostics;
}

void RecordingPrompts::stepStarted(RunStep step) { events.push_back(runStepText(step)); }
