// The drawing as a document.
#include "model_document.h"

#include <algorithm>

#include "kie_file.h"
#include "model_texts.h"
#include "translator_fields.h"

ModelDocument::ModelDocument(FileAccess& files)
    : files_(files), model_(std::make_unique<BondGraphModel>()) {
  // The history starts at a snapshot of the empty model, which gives the id recorded next.
  resetHistory();
  // The empty drawing counts as saved.
  savedStates_.push_back({history_.currentId(), currentFile_});
}

bool ModelDocument::recordStep(EditStep step) {
  ModelSnapshot after;
  std::string err;
  if (!takeSnapshot(*model_, &after, &err)) {
    // Not expected of a model the editor keeps within its tables; the change stays, only
    // the history before it is given up.
    resetHistory();
    saved_ = false;
    tell(DocumentEvent::Edited);
    return true;
  }
  // An unchanged model records nothing and leaves the saved flag and listeners alone.
  if (after == history_.current()) return false;
  history_.record(step, std::move(after));
  // A new step ends any redo of New, so the file names kept for that redo are dropped.
  filesAfterUndoneNew_.clear();
  saved_ = false;
  tell(DocumentEvent::Edited);
  return true;
}

void ModelDocument::markSaved() {
  // Only one saved state is kept per file name. The file now holds this state, so an older entry
  // for it is stale.
  std::erase_if(savedStates_, [this](const SavedState& s) { return s.file == currentFile_; });
  savedStates_.push_back({history_.currentId(), currentFile_});
  saved_ = true;
  tell(DocumentEvent::Saved);
}

bool ModelDocument::isSavedState() const {
  // A state counts as saved only when both the history id and the current file match. The same
  // content under another name is unsaved.
  return std::any_of(savedStates_.begin(), savedStates_.end(), [this](const SavedState& s) {
    return s.id == history_.currentId() && s.file == currentFile_;
  });
}

bool ModelDocument::undo() { return travel(true); }

bool ModelDocument::redo() { return travel(false); }

bool ModelDocument::travel(bool back) {
  if (back ? !history_.canUndo() : !history_.canRedo()) return false;
  // The step is read before moving, because afterwards undoStep would name a different step.
  const EditStep step = back ? history_.undoStep() : history_.redoStep();
  if (back) {
    history_.undo();
  } else {
    history_.redo();
  }
  // A snapshot taken by the history always loads; should it not, the model stays as it is.
  std::string err;
  // The restore result is ignored, and the step is still reported as done.
  restoreSnapshot(history_.current(), model_.get(), &err);
  stateRestored(step, back);
  return true;
}

void ModelDocument::stateRestored(EditStep step, bool undone) {
  // Only New changes the file name. The two vectors act as stacks that pass names back and forth
  // on undo and redo.
  if (step == EditStep::NewModel) {
    if (undone && !filesBeforeNew_.empty()) {
      filesAfterUndoneNew_.push_back(currentFile_);
      currentFile_ = filesBeforeNew_.back();
      filesBeforeNew_.pop_back();
    } else if (!undone && !filesAfterUndoneNew_.empty()) {
      filesBeforeNew_.push_back(currentFile_);
      currentFile_ = filesAfterUndoneNew_.back();
      filesAfterUndoneNew_.pop_back();
    }
  }
  // The saved flag is recomputed from savedStates_ for the state reached.
  saved_ = isSavedState();
  tell(DocumentEvent::Replaced);
}

bool ModelDocument::setParameterValue(int element, int line, std::string_view value,
                                      CompilerType compilerType, std::string* err) {
  // Only numbered elements carry parameter lines.
  if (element < 0 || element >= model_->elementCount || !model_->elements[element].numbered) {
    if (err) *err = modelText(kNoParameterElement);
    return false;
  }
  const Element& e = model_->elements[element];
  const std::vector<ParameterTexts> lines = parameterTexts(e);
  if (line < 0 || line >= static_cast<int>(lines.size())) {
    if (err)
      *err = fillText(modelText(kNoParameterLine),
                      {model_->elementLabel(element), std::to_string(line + 1)});
    return false;
  }
  // A value of blanks only is refused before the fit check.
  if (trimBlanks(value).empty()) {
    if (err) *err = modelText(kEmptyParameterValue);
    return false;
  }
  if (!parameterValueFits(trimBlanks(value), lines[line].unit, compilerType, err)) return false;
  // Line `line` of the value text, the others as they stand (missing lines are empty).
  std::vector<std::string_view> values = splitLines(e.parValue.view());
  values.resize(std::max(values.size(), lines.size()));
  std::string text;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) text += "\r\n";
    // Only the target line is trimmed; the others keep their bytes.
    text += static_cast<int>(k) == line ? trimBlanks(value) : values[k];
  }
  if (!model_->setElementTexts(element, e.equation.view(), e.parName.view(), text, e.parUnit.view(),
                               e.parComment.view(), err)) {
    return false;
  }
  // recordStep's result is not passed on. Setting the same value returns true without a history
  // step.
  recordStep(EditStep::ParameterValue);
  return true;
}

void ModelDocument::newModel() {
  // New leaves the saved flag as it was.
  const bool wasSaved = saved_;
  filesBeforeNew_.push_back(currentFile_);
  model_->resetModel();
  currentFile_.clear();
  ModelSnapshot after;
  std::string err;
  if (!takeSnapshot(*model_, &after, &err)) {
    resetHistory();
  } else if (after == history_.current() && filesBeforeNew_.back().empty()) {
    filesBeforeNew_.pop_back();  // New on the empty drawing: nothing to undo
  } else {
    history_.record(EditStep::NewModel, std::move(after));
    filesAfterUndoneNew_.clear();
  }
  // If the work was saved, the empty drawing with file "" counts as saved. Undo and redo that
  // return here then show it as saved.
  if (wasSaved) savedStates_.push_back({history_.currentId(), currentFile_});
  saved_ = wasSaved;
  tell(DocumentEvent::Replaced);
}

bool ModelDocument::open(const std::string& path, std::string* err) {
  // loadKieFile is tried before anything is touched here, so a failure returns before currentFile_
  // changes.
  if (!loadKieFile(files_, path, model_.get(), err)) return false;
  currentFile_ = path;
  model_->autoTimeStep = false;
  resetHistory();
  saved_ = true;
  // resetHistory has just cleared savedStates_, so this is its only entry.
  savedStates_.push_back({history_.currentId(), currentFile_});
  tell(DocumentEvent::Replaced);
  return true;
}

void ModelDocument::resetHistory() {
  ModelSnapshot current;
  std::string err;
  takeSnapshot(*model_, &current, &err);
  history_.reset(std::move(current));
  // Ids from the old history mean nothing in the new one, so every list tied to it is cleared.
  savedStates_.clear();
  filesBeforeNew_.clear();
  filesAfterUndoneNew_.clear();
}

bool ModelDocument::save(std::string* err) {
  if (currentFile_.empty()) {
    err->clear();
    return false;
  }
  return saveAs(currentFile_, err);
}

bool ModelDocument::saveAs(const std::string& path, std::string* err) {
  if (!saveKieFile(*model_, files_, path, err)) return false;
  // currentFile_ changes only after the write succeeded.
  currentFile_ = path;
  markSaved();
  return true;
}

void ModelDocument::tell(DocumentEvent event) {
  for (const Listener& listener : listeners_) listener(event);
}
