// The workbench's main window: menu, toolbar, scroll bars and the drawing canvas.
#pragma once

#include <QMainWindow>
#include <memory>

#include "bond_graph_model.h"
#include "user_questions.h"
#include "workbench_dialogs.h"

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  /// The window opens its dialogs through `dialogs` and asks every question through
  /// `questions`; `workingFolder` is the folder the program works in (`Start_Path`).
  MainWindow(WorkbenchDialogs& dialogs, UserQuestions& questions, const QString& workingFolder,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  BondGraphModel& model() { return *model_; }
  WorkbenchState& state() { return state_; }

 private:
  WorkbenchDialogs& dialogs_;
  UserQuestions& questions_;
  std::unique_ptr<BondGraphModel> model_;
  WorkbenchState state_;
};
