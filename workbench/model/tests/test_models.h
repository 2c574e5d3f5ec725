// Models drawn through the editor, shared by the tests.
#pragma once

#include <memory>
#include <vector>

#include "bond_graph_model.h"
#include "causality_dialog.h"
#include "editor.h"
#include "file_access.h"
#include "model_document.h"

/// Answers the causality question from a script; records every question.
class FakeCausalityDialog : public CausalityDialog {
 public:
  bool chooseStroke(const BondGraphModel&, int tail, int head, bool preselected,
                    bool* strokeAtHead) override {
    asked.push_back({tail, head, preselected});
    if (cancel) return false;
    *strokeAtHead = answer;
    return true;
  }
  struct Question {
    int tail, head;
    bool preselected;
  };
  std::vector<Question> asked;
  bool answer = false;
  bool cancel = false;
};

/// A document in memory and an editor on its model, with helpers that act as the user would.
struct Drawing {
  Drawing();
  /// Place an element with the tool of `kind`; return its index (-1 when refused).
  int place(ElementKind kind, int x, int y);
  /// Click `from`, then `to`, in the bond tool (each at its box centre).
  EditEvent bond(int from, int to);
  Point centre(int i) const;

  MemoryFileAccess files;
  ModelDocument document{files};
  BondGraphModel* model = &document.model();
  FakeCausalityDialog dialog;
  Editor editor;
};

/// SE1 -> 1 -> C1 and 1 -> R1, with parameters, equations and an output: an RC circuit.
void drawRcCircuit(Drawing& d);
