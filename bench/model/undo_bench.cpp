// Undo and redo on a 500-element, 500-bond drawing whose elements carry equations and
// parameters, against one write of the drawing's ".KIE" file measured in the same run.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_models.h"
#include "file_access.h"
#include "kie_file.h"
#include "model_document.h"

int main() {
  const auto chain = chainModel();
  MemoryFileAccess memory;
  ModelDocument document(memory);
  BondGraphModel& m = document.model();
  // The document edits its own model, so the chain is copied into it and undo and redo restore
  // into that copy.
  m = *chain;
  for (int i = 0; i < m.elementCount; ++i) {
    // Only numbered elements get texts; each names its own parameter, Par plus its number, so no
    // two texts are alike.
    if (!m.elements[i].numbered) continue;
    const std::string n = std::to_string(m.elements[i].number);
    m.setElementTexts(i, "if(J==0) R=Z*Par" + n + ";\r\nif(J!=0) R=Z/Par" + n + ";", "Par" + n,
                      "1.0", "-", "parameter", nullptr);
  }
  document.recordStep(EditStep::Place);
  m.elements[0].left += 10;
  m.elements[0].right += 10;
  // The second recorded step gives undo and redo a step to move between.
  document.recordStep(EditStep::Move);
  std::printf("model: %d elements, %d bonds; history holds %zu bytes, the .KIE is %zu bytes\n",
              m.elementCount, m.bondCount, document.history().bytesHeld(),
              document.history().current().kie.size());

  constexpr int kRepeats = 51;
  const double undo = medianMs(
      [&] {
        // Undo then redo leaves the document as it was, so each repeat starts from the same state.
        document.undo();
        document.redo();
      },
      kRepeats);
  // The two apart: undo alone, then redo alone, alternating.
  double undoOnly = 0, redoOnly = 0;
  {
    std::vector<double> u, r;
    for (int k = 0; k < kRepeats; ++k) {
      // One repeat times a single call; the medians are taken over the 51 alternating values.
      u.push_back(medianMs([&] { document.undo(); }, 1));
      r.push_back(medianMs([&] { document.redo(); }, 1));
    }
    std::sort(u.begin(), u.end());
    std::sort(r.begin(), r.end());
    undoOnly = u[u.size() / 2];
    redoOnly = r[r.size() / 2];
  }
  const double step = medianMs(
      [&] {
        // XOR flips the lowest bit of left, so each recorded move differs from the one before;
        // right follows at left + width.
        m.elements[0].left ^= 1;
        m.elements[0].right = m.elements[0].left + m.elements[0].width;
        document.recordStep(EditStep::Move);
      },
      kRepeats);

  DiskFileAccess disk;
  const std::string path = "/tmp/kirn_undo_bench.KIE";
  std::string err;
  const double write = medianMs([&] { saveKieFile(m, disk, path, &err); }, kRepeats);
  disk.removeFile(path);

  std::printf("undo: %.3f ms median, redo: %.3f ms median (goal < 5 ms each); undo+redo %.3f ms\n",
              undoOnly, redoOnly, undo);
  std::printf("recording a step: %.3f ms median\n", step);
  // Dividing by the write measured in this run puts the undo and redo times in terms of this
  // machine's cost of saving the file.
  std::printf(".KIE write (reference): %.3f ms median; undo / write = %.2f, redo / write = %.2f\n",
              write, undoOnly / write, redoOnly / write);
  return 0;
}
