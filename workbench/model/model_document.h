// The drawing as a document: the model, the file it was last opened from or saved to, and
// whether it holds unsaved changes. Every edit of the model ends in changed(), whoever made
// it (the editor, a dialog's OK, a deletion), so that one place knows when the model moved on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bond_graph_model.h"
#include "file_access.h"

/// What a document listener hears.
enum class DocumentEvent {
  Edited,    ///< the model was changed by an edit (changed())
  Replaced,  ///< the model was emptied (New) or loaded from a file
  Saved,     ///< the model was written to its file, or counts as saved
};

class ModelDocument {
 public:
  using Listener = std::function<void(DocumentEvent)>;

  /// Model files are read and written through `files`.
  explicit ModelDocument(FileAccess& files);

  /// The model. Whoever changes it calls changed() afterwards.
  BondGraphModel& model() { return *model_; }
  const BondGraphModel& model() const { return *model_; }
  /// The file last opened or saved (a local path), empty for a drawing never saved.
  const std::string& currentFile() const { return currentFile_; }
  /// True when the model holds no change since it was opened or saved.
  bool saved() const { return saved_; }

  /// An edit changed the model: it is unsaved from now on, and every listener hears it.
  void changed();
  /// The model as it stands counts as saved.
  void markSaved();
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  /// New: empty the model and forget the current file, so that Save cannot write the new
  /// drawing over the old file. The saved flag stays as it was.
  void newModel();
  /// Load `path`. On success it becomes the current file, the model is saved and the
  /// automatic time step is off. On failure the model and the current file stay as they were
  /// and *err says why.
  bool open(const std::string& path, std::string* err);
  /// Write the model to the current file; the model is saved on success. Return false with an
  /// empty *err when there is no current file (the caller asks for a name, then saveAs).
  bool save(std::string* err);
  /// Write the model to `path`, which becomes the current file; the model is saved on success.
  /// A file that cannot be written leaves the current file as it was.
  bool saveAs(const std::string& path, std::string* err);

 private:
  void tell(DocumentEvent event);

  FileAccess& files_;
  std::unique_ptr<BondGraphModel> model_;
  std::string currentFile_;
  bool saved_ = true;
  std::vector<Listener> listeners_;
};
