// Feeds arbitrary statement texts and state records through extraction, every rewriting
// pass in every display mode, the renderer and the LaTeX export.
#include <cstddef>
#include <cstdint>
#include <string>

#include "equation_renderer.h"
#include "latex_export.h"
#include "rewrite.h"

namespace {

class NullSurface : public Surface {
 public:
  void drawGlyph(int, int, int) override {}
  void printChar(char, int, int) override {}
};

}  // namespace

// Input: statement lines, then optionally "\x01" and "sysvar.txt" lines, then optionally
// "\x01" and option lines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string statements = input;
  std::string records = "X[0] f2_C1\nX[1] e3_L1\nX[2] f4_C2\n";
  std::string options;
  size_t cut = input.find('\x01');
  if (cut != std::string::npos) {
    statements = input.substr(0, cut);
    records = input.substr(cut + 1);
    size_t second = records.find('\x01');
    if (second != std::string::npos) {
      options = records.substr(second + 1);
      records = records.substr(0, second);
    }
  }
  size_t optionCount = 0;
  for (char c : options) optionCount += c == '\n';

  NullSurface surface;
  // The input itself as markup.
  renderString(surface, input, 30, 20, 20);
  markupToLatex(input);
  for (int mode = -1; mode <= 9; ++mode) {
    for (const char* language : {"0", "1"}) {
      MemoryFileAccess files;
      std::string settings = std::string(language) + "\n" +
                             (mode < 0 ? std::string("z") : std::to_string(mode)) + "\n" +
                             std::to_string(optionCount) + "\n" + options;
      files.files["TarnisIni.txt"] = settings;
      if (language[0] == '0') {
        files.files["temp.c"] = "FUNC\nFUNC{\n" + statements + "\n}\n";
      } else {
        files.files["temp.f"] =
            "      SUBROUTINE FUNC(T,X,N)\n      COMMON\n" + statements + "\n      RETURN\n";
      }
      files.files["sysvar.txt"] = records;
      Rewrite rewrite(files);
      if (!rewrite.rewriteEqu(nullptr)) continue;
      for (const std::string& s : rewrite.displayStrings()) renderString(surface, s, 30, 20, 20);
      CanvasExtent extent;
      layoutEquations(rewrite.displayStrings(), surface, &extent);
      latexDocument(rewrite.displayStrings());
    }
  }
  return 0;
}
