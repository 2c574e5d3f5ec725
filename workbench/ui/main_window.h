// The workbench's main window: menu, toolbar, scroll bars and the drawing canvas. It turns
// window events into calls of the editor and the model and draws what they say.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <memory>

#include "bond_graph_model.h"
#include "canvas.h"
#include "canvas_editing.h"
#include "command_table.h"
#include "editor.h"
#include "file_access.h"
#include "model_document.h"
#include "user_questions.h"
#include "workbench_dialogs.h"

class CanvasView;
class CausalityPanel;
class QAction;
class QActionGroup;
class QPrinter;
class ResultsDock;
class TuningPanel;

inline constexpr const char* kWindowTitle = "KIRN Ver. 2.2";

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  /// The window opens its dialogs through `dialogs` and asks every question through
  /// `questions`; `workingFolder` is the folder the program works in (`Start_Path`).
  MainWindow(WorkbenchDialogs& dialogs, UserQuestions& questions, const QString& workingFolder,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  ModelDocument& document() { return document_; }
  BondGraphModel& model() { return document_.model(); }
  Editor& editor() { return editing_->editor(); }
  WorkbenchState& state() { return state_; }
  Canvas& canvas() { return canvas_; }
  CanvasView* view() const { return view_; }
  /// The menu or toolbar action of a command id (nullptr for an unknown id).
  QAction* action(int id) const { return actions_.value(id, nullptr); }
  QString currentFile() const;
  /// The panel of the last automatic causality (nullptr before the first).
  CausalityPanel* causalityPanel() const { return causalityPanel_; }
  /// The results dock of the quick run, docked at the bottom; created on first use.
  ResultsDock* resultsDock();
  /// The parameter panel of live tuning inside the results dock (nullptr before the dock).
  TuningPanel* tuningPanel() const { return tuningPanel_; }

  /// Run a menu or toolbar command as if chosen.
  void runCommand(int id);
  /// Print the drawing on a printer that is set up, as lines and text; keeps its physical size.
  void printCanvas(QPrinter& printer);

 protected:
  void closeEvent(QCloseEvent* event) override;
  /// A new interface language sets the menus and the toolbar texts again.
  void changeEvent(QEvent* event) override;

 private:
  /// The command table: every menu item and toolbar button with its handler.
  static const std::vector<Command>& commands();
  /// Build the menus and the toolbar from the command table.
  void createCommands();
  /// The menu titles and the command texts in the current language.
  void retranslate();
  void chooseTool(int id);

  void newModel();
  void openModel();
  /// Ask for a file and load it; a file that fails to load leaves the drawing as it was.
  bool loadModelFile();
  bool saveModelAs();
  bool saveModel();
  void exitCommand();
  /// With unsaved work, offer Save / Discard / Cancel under `caption`. Return true when the
  /// work was saved or may be discarded, false when the user cancelled or the save failed.
  bool offerToSave(const QString& caption);
  void runDrawnModel();
  /// F5: run and plot in the results dock.
  void quickRun();
  /// Select and mark the element the last quick run's error named (none: nothing).
  void selectFailedElement();
  void outputVariables();
  void checkVariables();
  /// Set every causal stroke (the model core's causality) and show the outcome.
  void autoCausality();
  void savePicture();
  void printDrawing();
  void showVersion();
  /// The title names the current file and ends in "*" while the model is unsaved.
  void showFileTitle();
  /// The undo and redo items name their steps, greyed when there is none.
  void showEditState();
  /// Close the window without the close question.
  void destroyWindow();

  WorkbenchDialogs& dialogs_;
  UserQuestions& questions_;
  DiskFileAccess files_;
  ModelDocument document_;
  WorkbenchState state_;
  Canvas canvas_;
  CanvasView* view_ = nullptr;
  CanvasEditing* editing_ = nullptr;
  CausalityPanel* causalityPanel_ = nullptr;
  ResultsDock* resultsDock_ = nullptr;
  TuningPanel* tuningPanel_ = nullptr;
  int quickRunError_ = -1;        ///< the element the last quick run's error named, or -1
  bool quickRunWaiting_ = false;  ///< F5 came during a parameter run; it runs after it
  QMap<int, QAction*> actions_;
  QList<QMenu*> menus_;
  QMap<int, std::function<void(MainWindow&)>> handlers_;
  QActionGroup* tools_ = nullptr;
  bool destroying_ = false;
};
