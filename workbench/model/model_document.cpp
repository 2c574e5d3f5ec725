// The drawing as a document.
#include "model_document.h"

#include "kie_file.h"

ModelDocument::ModelDocument(FileAccess& files)
    : files_(files), model_(std::make_unique<BondGraphModel>()) {}

void ModelDocument::changed() {
  saved_ = false;
  tell(DocumentEvent::Edited);
}

void ModelDocument::markSaved() {
  saved_ = true;
  tell(DocumentEvent::Saved);
}

void ModelDocument::newModel() {
  model_->resetModel();
  currentFile_.clear();
  tell(DocumentEvent::Replaced);
}

bool ModelDocument::open(const std::string& path, std::string* err) {
  if (!loadKieFile(files_, path, model_.get(), err)) return false;
  currentFile_ = path;
  model_->autoTimeStep = false;
  saved_ = true;
  tell(DocumentEvent::Replaced);
  return true;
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
  currentFile_ = path;
  markSaved();
  return true;
}

void ModelDocument::tell(DocumentEvent event) {
  for (const Listener& listener : listeners_) listener(event);
}
