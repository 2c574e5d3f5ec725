// The output file name dialog: the name a run's results are filed under.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class UserQuestions;

/// One edit (2570), empty each time, and "OK". OK gives the name as typed, in UTF-8 as file names
/// are (at most 19 bytes, no "/"); closing in any other way gives nothing. With a results folder
/// (a path ending in "/"), a name whose results file "NAME.csv" is there already is given only
/// after the user agreed to overwrite it.
class OutVariableDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OutVariableDialog(UserQuestions& questions, QWidget* parent = nullptr,
                             std::string resultsFolder = {});
  void accept() override;
  const std::string& fileName() const { return fileName_; }

 private:
  UserQuestions& questions_;
  std::string resultsFolder_;
  QLineEdit* edit_;
  std::string fileName_;
};

/// Open the dialog; return true with the name on OK.
bool askForOutputFileName(UserQuestions& questions, QWidget* parent, std::string* name,
                          const std::string& resultsFolder = {});
