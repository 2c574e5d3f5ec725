// The question the editor asks when the causal stroke of a new bond is not fixed by its ends.
#pragma once

class BondGraphModel;

class CausalityDialog {
 public:
  virtual ~CausalityDialog() = default;
  /// Ask where the stroke of the bond from `tail` to `head` goes; `preselected` is the choice
  /// shown first (true: the head end). Return true with *strokeAtHead set on OK, false on
  /// Cancel.
  virtual bool chooseStroke(const BondGraphModel& model, int tail, int head, bool preselected,
                            bool* strokeAtHead) = 0;
};
