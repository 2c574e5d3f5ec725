// The question the editor asks when the causal stroke of a new bond is not fixed by its ends.
#pragma once

class BondGraphModel;

class CausalityDialog {
 public:
  virtual ~CausalityDialog() = default;
  /// Ask where the stroke of the bond from `tail` to `head` goes; `preselected` is the choice
  /// shown first (0 tail end, 1 head end). Return true with *strokeAtHead set on OK, false on
  /// Cancel.
  virtual bool chooseStroke(const BondGraphModel& model, int tail, int head, int preselected,
                            int* strokeAtHead) = 0;
};
