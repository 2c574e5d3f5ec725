// The undo and redo history of the drawing. Each state is kept as a snapshot: the model file's
// bytes (a few kilobytes) and the few model fields the file does not hold, never a copy of the
// model itself. The history holds at most kMaxHistoryBytes of snapshots (thousands of steps of
// an ordinary model, about a thousand of a 500-element one): beyond that the oldest steps go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bond_graph_model.h"

/// The user's editing steps, each undone and redone as one; the window names them.
enum class EditStep {
  Place,                ///< an element placed
  Move,                 ///< one element moved
  Delete,               ///< an element or a bond deleted
  Bond,                 ///< a bond made
  Stroke,               ///< a causal stroke changed
  InitialValue,         ///< a bond's initial value
  ElementTexts,         ///< the element dialog's OK
  NumericalConditions,  ///< the numerical conditions dialog's OK
  ExperimentalData,     ///< the experimental data dialog's OK
  Outputs,              ///< the output list changed
  AutoCausality,        ///< every stroke set by the automatic causality
  NewModel,             ///< New
  ParameterValue,       ///< one parameter value set (setParameterValue)
  MoveSelection,        ///< several elements moved together
  DeleteSelection,      ///< several elements deleted together
  Cut,                  ///< the selection cut
  Paste,                ///< the clipboard pasted
};

/// One state of the drawing: the ".KIE" bytes plus what a dialog or an edit changes outside
/// the file (experimental data, stale feedback marks, the numerical conditions dialog's
/// automatic step and stiff integrator, the kind of the prepared initial value). The name a
/// run's results are filed under belongs to the runs, not to the drawing: undo leaves it.
struct ModelSnapshot {
  struct ElementExtras {
    int index = 0;
    bool expUsed = false;
    bool fbWarn = false;
    std::string expCode;
    std::string expFile;
    friend bool operator==(const ElementExtras&, const ElementExtras&) = default;
  };
  std::string kie;
  std::vector<ElementExtras> extras;  ///< only the elements that differ from a fresh one
  bool autoTimeStep = false;
  bool stiffSolver = false;
  int initKind = 0;
  friend bool operator==(const ModelSnapshot&, const ModelSnapshot&) = default;
};

/// The snapshot of `model`. False with a message when the model cannot be written as a file.
bool takeSnapshot(const BondGraphModel& model, ModelSnapshot* snapshot, std::string* err);
/// Put `snapshot` back into `model`. False with a message (the model unchanged) when the bytes
/// do not load, which a snapshot taken by takeSnapshot never does.
bool restoreSnapshot(const ModelSnapshot& snapshot, BondGraphModel* model, std::string* err);

/// The states before and after each step. States are numbered: a number names one state
/// of the drawing for as long as the history lives, so that the saved state is recognised
/// again after undo or redo.
inline constexpr std::size_t kMaxHistoryBytes = 256u << 20;

class EditHistory {
 public:
  explicit EditHistory(std::size_t maxBytes = kMaxHistoryBytes) : maxBytes_(maxBytes) {}

  /// Forget every step; `current` is the state from now on.
  void reset(ModelSnapshot current);
  /// A step led from the current state to `after`. The oldest steps are forgotten while the
  /// history holds more than its limit (the last step always stays).
  void record(EditStep step, ModelSnapshot after);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  /// The step undo or redo would take back or do again (only when canUndo / canRedo).
  EditStep undoStep() const { return undo_.back().step; }
  EditStep redoStep() const { return redo_.back().step; }
  /// Go one step back or forward; the state reached is current(). False when there is none.
  bool undo();
  bool redo();

  const ModelSnapshot& current() const { return current_; }
  std::uint64_t currentId() const { return currentId_; }
  /// The bytes the history holds, for the curious (benchmarks, tests).
  std::size_t bytesHeld() const;

 private:
  struct Entry {
    EditStep step;
    ModelSnapshot state;  ///< the state on the other side of the step
    std::uint64_t id;
  };
  static std::size_t snapshotBytes(const ModelSnapshot& s);
  /// Take the last entry of `from` as the current state; the current one goes onto `to`.
  bool travel(std::vector<Entry>& from, std::vector<Entry>& to);

  std::size_t maxBytes_;
  std::vector<Entry> undo_;
  std::vector<Entry> redo_;
  ModelSnapshot current_;
  std::uint64_t currentId_ = 0;
  std::uint64_t nextId_ = 1;
};
