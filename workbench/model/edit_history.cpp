// The undo and redo history of the drawing.
#include "edit_history.h"

#include <utility>

#include "kie_file.h"

// The snapshot is built in a local and moved out only at the end, so a failing saveKie returns
// false with *snapshot left as it was.
bool takeSnapshot(const BondGraphModel& model, ModelSnapshot* snapshot, std::string* err) {
  ModelSnapshot s;
  if (!saveKie(model, &s.kie, err)) return false;
  for (int i = 0; i < model.elementCount; ++i) {
    const Element& e = model.elements[i];
    // An element with no experimental data flag, no stale feedback mark and both texts empty adds
    // no record, so extras stays short for an ordinary model.
    if (!e.expUsed && !e.fbWarn && e.expCode.empty() && e.expFile.empty()) continue;
    s.extras.push_back({i, e.expUsed, e.fbWarn, e.expCode.str(), e.expFile.str()});
  }
  s.autoTimeStep = model.autoTimeStep;
  s.stiffSolver = model.stiffSolver;
  s.initKind = model.initKind;
  *snapshot = std::move(s);
  return true;
}

bool restoreSnapshot(const ModelSnapshot& snapshot, BondGraphModel* model, std::string* err) {
  if (!loadKie(snapshot.kie, model, err)) return false;
  for (const ModelSnapshot::ElementExtras& x : snapshot.extras) {
    // x.index is the element's position when the snapshot was taken, applied to the model loadKie
    // has just rebuilt from the same bytes.
    Element& e = model->elements[x.index];
    e.expUsed = x.expUsed;
    e.fbWarn = x.fbWarn;
    // The texts fitted their fields when the snapshot was taken.
    e.expCode.assign(x.expCode);
    e.expFile.assign(x.expFile);
  }
  model->autoTimeStep = snapshot.autoTimeStep;
  model->stiffSolver = snapshot.stiffSolver;
  model->initKind = snapshot.initKind;
  return true;
}

void EditHistory::reset(ModelSnapshot current) {
  undo_.clear();
  redo_.clear();
  current_ = std::move(current);
  currentId_ = nextId_++;
}

void EditHistory::record(EditStep step, ModelSnapshot after) {
  // The state before the step goes onto the undo stack under its own id. Redo is cleared because
  // the new step leaves the redone branch behind.
  undo_.push_back({step, std::move(current_), currentId_});
  redo_.clear();
  current_ = std::move(after);
  currentId_ = nextId_++;
  std::size_t held = bytesHeld();
  std::size_t dropped = 0;
  // Oldest entries are counted off from the front until the total fits or one undo entry is left.
  // Example: limit 100, current 40, undo 30, 30, 30 gives 130; dropping the first gives 100, which
  // is not over the limit, so one entry goes.
  while (held > maxBytes_ && undo_.size() - dropped > 1)
    held -= snapshotBytes(undo_[dropped++].state);
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(dropped));
}

bool EditHistory::undo() { return travel(undo_, redo_); }

bool EditHistory::redo() { return travel(redo_, undo_); }

// The step label travels with the state onto the other stack, so the step undone is the one redo
// names. The id comes back with the state, so a saved state is recognised again.
bool EditHistory::travel(std::vector<Entry>& from, std::vector<Entry>& to) {
  if (from.empty()) return false;
  Entry next = std::move(from.back());
  from.pop_back();
  to.push_back({next.step, std::move(current_), currentId_});
  current_ = std::move(next.state);
  currentId_ = next.id;
  return true;
}

// Counts only the file bytes and the extras texts, not vector or struct overhead, so bytesHeld is
// a lower bound.
std::size_t EditHistory::snapshotBytes(const ModelSnapshot& s) {
  std::size_t n = s.kie.size();
  for (const ModelSnapshot::ElementExtras& x : s.extras) n += x.expCode.size() + x.expFile.size();
  return n;
}

std::size_t EditHistory::bytesHeld() const {
  std::size_t total = snapshotBytes(current_);
  for (const Entry& e : undo_) total += snapshotBytes(e.state);
  for (const Entry& e : redo_) total += snapshotBytes(e.state);
  return total;
}
