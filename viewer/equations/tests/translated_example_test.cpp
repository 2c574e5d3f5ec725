// The series RC model (effort source, 1-junction, C1, R1) translated by the real translator,
// and its state equation rewritten in every display mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "equation_renderer.h"
#include "latex_export.h"
#include "rewrite.h"

namespace fs = std::filesystem;

namespace {

// Returns the whole file as bytes. A missing file gives an empty string, because inserting a
// stream buffer that yields nothing leaves the result empty; the tests' empty checks rely on this.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the translator on `model` in a fresh folder; the folder goes with the object.
class TranslatedModel {
 public:
  // mkdtemp replaces the XXXXXX with a unique name and creates the folder. The model is copied in
  // as temp.KIR, and the translator runs inside the folder. status is std::system's raw result,
  // which is 0 only when the shell command succeeded; the listing is shown in the assertion
  // messages when it did not.
  TranslatedModel(const char* translator, const std::string& model) {
    char name[] = "/tmp/kirn-viewer-XXXXXX";
    folder = mkdtemp(name);
    fs::copy_file(fs::path(MODEL_DIR) / model, folder / "temp.KIR");
    std::string command = "cd '" + folder.string() + "' && '" + translator + "' > listing.txt 2>&1";
    status = std::system(command.c_str());
  }
  // Removes the folder and everything the translator and the rewriter left in it.
  ~TranslatedModel() { fs::remove_all(folder); }

  fs::path folder;
  int status = -1;
};

// The display strings of the model's C translation in `mode`; empty when the rewriter failed.
std::vector<std::string> displayStrings(const TranslatedModel& model, int mode) {
  MemoryFileAccess files;
  files.files = {{"TarnisIni.txt", "0\n" + std::to_string(mode) + "\n"},
                 {"temp.c", readAll(model.folder / "temp.c")},
                 {"sysvar.txt", readAll(model.folder / "sysvar.txt")}};
  Rewrite rewrite(files);
  if (!rewrite.rewriteEqu(nullptr)) return {};
  return rewrite.displayStrings();
}

// Shared by the C and Fortran tests, and the same strings the hand-written source gives in
// rewrite_test.
const std::pair<int, const char*> kDisplays[] = {
    {0, "f2=R1E1t-R1C1$f2d"},
    {1, "e2#1=R1C1E1t-R1C1e2"},
    {2, "x2#1=C1F1t-C1K1x2"},
    {3, "i2#1=R1V1#1t-%{R1}{C1}i2"},
};

}  // namespace

TEST(TranslatedExample, DisplayStringsInModes0To3) {
  TranslatedModel model(CKIRN3_PATH, "series_rc.KIR");
  // Shows the translator's listing when it failed.
  ASSERT_EQ(model.status, 0) << readAll(model.folder / "listing.txt");
  std::string source = readAll(model.folder / "temp.c");
  std::string sysvar = readAll(model.folder / "sysvar.txt");
  ASSERT_FALSE(source.empty());
  ASSERT_FALSE(sysvar.empty());

  // Reuses one translated source for all four modes; each Rewrite gets its own map, because each
  // one deletes its inputs.
  for (const auto& [mode, display] : kDisplays) {
    MemoryFileAccess files;
    files.files = {{"TarnisIni.txt", "0\n" + std::to_string(mode) + "\n"},
                   {"temp.c", source},
                   {"sysvar.txt", sysvar}};
    Rewrite rewrite(files);
    RewriteFailure failure;
    ASSERT_TRUE(rewrite.rewriteEqu(&failure)) << failure.message;
    EXPECT_EQ(rewrite.displayStrings(), std::vector<std::string>{display}) << "mode " << mode;
  }
}

TEST(TranslatedExample, LatexOfModes0And1CompilesWithPdflatex) {
#ifndef PDFLATEX_PATH
  // Chosen at build time: the macro is defined only when pdflatex was found.
  GTEST_SKIP() << "pdflatex not found (Debian package texlive-latex-base)";
#else
  TranslatedModel model(CKIRN3_PATH, "series_rc.KIR");
  ASSERT_EQ(model.status, 0) << readAll(model.folder / "listing.txt");
  std::vector<std::string> strings;
  for (int mode : {0, 1}) {
    std::vector<std::string> mine = displayStrings(model, mode);
    ASSERT_EQ(mine.size(), 1u);
    strings.push_back(mine[0]);
  }
  // One display-math line per string; $f2d becomes \int f_{2}\,dt, and the derivative mark becomes
  // \dot.
  EXPECT_EQ(latexEquations(strings),
            "\\[ f_{2}=R_{1}E_{1}(t)-R_{1}C_{1}\\int f_{2}\\,dt \\]\n"
            "\\[ \\dot{e}_{2}=R_{1}C_{1}E_{1}(t)-R_{1}C_{1}e_{2} \\]\n");
  // The temporary stream is flushed and closed at the end of this statement, before pdflatex reads
  // the file.
  std::ofstream(model.folder / "equations.tex") << latexDocument(strings);
  // -halt-on-error makes a LaTeX error give a non-zero exit status instead of a prompt.
  std::string command = "cd '" + model.folder.string() +
                        "' && '" PDFLATEX_PATH
                        "' -interaction=nonstopmode -halt-on-error equations.tex > latex.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << readAll(model.folder / "latex.txt");
  EXPECT_GT(fs::file_size(model.folder / "equations.pdf"), 0u);
#endif
}

TEST(TranslatedExample, ElementNumberReusedAfterADeletion) {
  // CI2 is written before CI1, as after deleting the first C and placing a new one.
  TranslatedModel model(CKIRN3_PATH, "reused_number.KIR");
  ASSERT_EQ(model.status, 0) << readAll(model.folder / "listing.txt");
  EXPECT_EQ(displayStrings(model, 1),
            (std::vector<std::string>{"e2#1=R1C1E1t-R1C1e2-R1C1e4", "e4#1=R1C2E1t-R1C2e2-R1C2e4"}));
}

TEST(TranslatedExample, ChainOf80StatesInEveryMode) {
  // chain80.KIR is bench/runtime/chain_model.py's model; chain80_display.txt holds its display
  // strings, "<mode> <string>" per state equation, as checked when the passes were made fast.
  TranslatedModel model(CKIRN3_PATH, "chain80.KIR");
  ASSERT_EQ(model.status, 0) << readAll(model.folder / "listing.txt");
  std::string expected = readAll(fs::path(MODEL_DIR) / "chain80_display.txt");
  std::string actual;
  // Every mode from 0 to 9 must keep all 80 equations in order, since emptied equations still hold
  // their place.
  for (int mode = 0; mode <= 9; ++mode) {
    std::vector<std::string> strings = displayStrings(model, mode);
    ASSERT_EQ(strings.size(), 80u);
    for (const std::string& s : strings) actual += std::to_string(mode) + " " + s + "\n";
  }
  EXPECT_EQ(actual, expected);
}

#ifdef FKIRN_PATH
TEST(TranslatedExample, FortranDisplayStringsInModes0To3) {
  TranslatedModel model(FKIRN_PATH, "series_rc_fortran.KIR");
  std::string source = readAll(model.folder / "temp.f");
  std::string sysvar = readAll(model.folder / "sysvar.txt");
  ASSERT_FALSE(source.empty()) << readAll(model.folder / "listing.txt");
  ASSERT_FALSE(sysvar.empty());

  for (const auto& [mode, display] : kDisplays) {
    MemoryFileAccess files;
    files.files = {{"TarnisIni.txt", "1\n" + std::to_string(mode) + "\n"},
                   {"temp.f", source},
                   {"sysvar.txt", sysvar}};
    Rewrite rewrite(files);
    ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
    EXPECT_EQ(rewrite.displayStrings(), std::vector<std::string>{display}) << "mode " << mode;
  }
}
#endif

TEST(TranslatedExample, ViewerWorksInTheTranslatorsFolder) {
  TranslatedModel model(CKIRN3_PATH, "series_rc.KIR");
  ASSERT_EQ(model.status, 0) << readAll(model.folder / "listing.txt");
  // The settings file is written by the test into the translator's folder, where DiskFileAccess
  // will read and delete it.
  std::ofstream(model.folder / "TarnisIni.txt") << "0\n0\n";
  DiskFileAccess files(model.folder.string());
  {
    Rewrite rewrite(files);
    ASSERT_TRUE(rewrite.rewriteEqu(nullptr));
    EXPECT_EQ(rewrite.displayStrings(), std::vector<std::string>{"f2=R1E1t-R1C1$f2d"});
    CanvasExtent extent;
    // Counts drawing calls only; the extent still comes out of the layout. 291 matches the end
    // position the renderer test gives for the same string, and the height is 20 + 70 for one
    // drawn line.
    struct Counter : Surface {
      void drawGlyph(int, int, int) override { ++calls; }
      void printChar(char, int, int) override { ++calls; }
      int calls = 0;
    } surface;
    layoutEquations(rewrite.displayStrings(), surface, &extent);
    EXPECT_GT(surface.calls, 0);
    EXPECT_EQ(extent.width, 291);
    EXPECT_EQ(extent.height, 90);
  }
  // The translator's own input and outputs are deleted as well; only sysvar.txt is kept.
  for (const char* gone : {"temp.KIR", "temp.PAR", "temp.c", "TarnisIni.txt", "KIR_ERROR"}) {
    EXPECT_FALSE(fs::exists(model.folder / gone)) << gone;
  }
  EXPECT_TRUE(fs::exists(model.folder / "sysvar.txt"));
}

// A state equation longer than 199 characters (30 transformers between the source and the RC
// loop) is read whole: every transformer's modulus stands in the displayed equation.
TEST(TranslatedExample, LongStateEquation) {
  TranslatedModel model(CKIRN3_PATH, "transformer_chain.KIR");
  ASSERT_EQ(model.status, 0) << readAll(model.folder / "listing.txt");
  std::string source = readAll(model.folder / "temp.c");
  // Checks that more than 199 characters separate the start of the DX[0] statement from its end.
  ASSERT_GT(source.find("-C1(X[0])));"), source.find("      DX[0]=R1(1,(E1()/TF1()") + 199);
  MemoryFileAccess files;
  files.files = {{"TarnisIni.txt", "0\n0\n"},
                 {"temp.c", source},
                 {"sysvar.txt", readAll(model.folder / "sysvar.txt")}};
  Rewrite rewrite(files);
  RewriteFailure failure;
  ASSERT_TRUE(rewrite.rewriteEqu(&failure)) << failure.message;
  ASSERT_EQ(rewrite.displayStrings().size(), 1u);
  std::string moduli = "T1";
  // Builds "T1*T2*…*T30", the product of the moduli that the display must hold as one denominator.
  // The state is on bond 33.
  for (int k = 2; k <= 30; ++k) moduli += "*T" + std::to_string(k);
  EXPECT_EQ(rewrite.displayStrings()[0], "f33=%{!}{" + moduli + "}R1E1t-R1C1$f33d");
}
