// The drawing as a document: the model, the file it was last opened from or saved to, whether
// it holds unsaved changes, and the undo history. Every edit of the user ends in recordStep(),
// whoever made it (the editor, a dialog's OK, a deletion), so that one place knows when the
// model moved on and what undo takes back. Loading and New replace the model.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bond_graph_model.h"
#include "compiler_type.h"
#include "edit_history.h"
#include "file_access.h"

/// What a document listener hears.
enum class DocumentEvent {
  Edited,    ///< the model was changed by an edit (recordStep())
  Replaced,  ///< the model was emptied (New), loaded from a file, or undone or redone
  Saved,     ///< the model was written to its file, or counts as saved
};

class ModelDocument {
 public:
  using Listener = std::function<void(DocumentEvent)>;

  /// Model files are read and written through `files`.
  explicit ModelDocument(FileAccess& files);

  /// The model. Whoever changes it as the user's step calls recordStep() afterwards.
  BondGraphModel& model() { return *model_; }
  const BondGraphModel& model() const { return *model_; }
  /// The file last opened or saved (a local path), empty for a drawing never saved.
  const std::string& currentFile() const { return currentFile_; }
  /// True when the model holds no change since it was opened or saved.
  bool saved() const { return saved_; }

  /// The user's step `step` has changed the model: the state before it goes on the undo
  /// history, the redo history is dropped, the model is unsaved and every listener hears it.
  /// A step that left the model as it was records nothing and returns false.
  bool recordStep(EditStep step);
  /// The model as it stands counts as saved.
  void markSaved();

  /// Undo: the state before the last step comes back (Replaced); undoing back to the saved
  /// state makes the model saved again. False when there is nothing to undo.
  bool undo();
  /// Redo the last step undone. False when there is none.
  bool redo();
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  /// The step undo or redo would act on (only when canUndo / canRedo).
  EditStep undoStep() const { return history_.undoStep(); }
  EditStep redoStep() const { return history_.redoStep(); }
  const EditHistory& history() const { return history_; }

  /// One step (ParameterValue): the value of parameter line `line` (0-based, as the element
  /// dialog lists them) of element `element` becomes `value`. Refused with a message, nothing
  /// changed, for an element or line that does not exist or a value the translator of
  /// `compilerType` would not read exactly.
  bool setParameterValue(int element, int line, std::string_view value, CompilerType compilerType,
                         std::string* err);
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  /// New: empty the model and forget the current file, so that Save cannot write the new
  /// drawing over the old file. The saved flag stays as it was. New is a step: undo brings
  /// back the drawing and its file name.
  void newModel();
  /// Load `path`. On success it becomes the current file, the model is saved, the
  /// automatic time step is off and the undo history starts again. On failure the model and the
  /// current file stay as they were and *err says why.
  bool open(const std::string& path, std::string* err);
  /// Write the model to the current file; the model is saved on success. Return false with an
  /// empty *err when there is no current file (the caller asks for a name, then saveAs).
  bool save(std::string* err);
  /// Write the model to `path`, which becomes the current file; the model is saved on success.
  /// A file that cannot be written leaves the current file as it was.
  bool saveAs(const std::string& path, std::string* err);

 private:
  void tell(DocumentEvent event);
  /// Start the history again at the model as it stands.
  void resetHistory();
  /// Undo (`back`) or redo one step.
  bool travel(bool back);
  /// After undo or redo: the saved flag and the file name of the state reached.
  void stateRestored(EditStep step, bool undone);
  bool isSavedState() const;

  /// A state the file `file` holds: the history's state number and the file's name ("" for
  /// the empty drawing New leaves when the work was saved).
  struct SavedState {
    std::uint64_t id;
    std::string file;
  };

  FileAccess& files_;
  std::unique_ptr<BondGraphModel> model_;
  std::string currentFile_;
  bool saved_ = true;
  EditHistory history_;
  std::vector<SavedState> savedStates_;
  /// The file names New forgot, one per New on the undo side, for undo to bring back.
  std::vector<std::string> filesBeforeNew_;
  std::vector<std::string> filesAfterUndoneNew_;
  std::vector<Listener> listeners_;
};
