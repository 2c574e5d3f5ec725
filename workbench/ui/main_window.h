// The workbench's main window: menu, toolbar, scroll bars and the drawing canvas. It turns
// window events into calls of the editor and the model and draws what they say.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <memory>

#include "bond_graph_model.h"
#include "canvas.h"
#include "canvas_editing.h"
#include "editor.h"
#include "file_access.h"
#include "model_document.h"
#include "user_questions.h"
#include "workbench_dialogs.h"

class CanvasView;
class QAction;
class QActionGroup;
class QPrinter;

/// Menu and toolbar command ids. Menu ids never equal toolbar ids.
enum CommandId : int {
  kMenuNew = 100,
  kMenuOpen = 110,
  kMenuSave = 120,
  kMenuIntegralForm = 122,
  kMenuDifferentialForm = 123,
  kMenuSaveAs = 130,
  kMenuExit = 140,
  kMenuSavePicture = 150,
  kMenuRunModel = 210,
  kMenuRunKir = 220,
  kMenuRunLog = 230,  ///< the last run's log (Linux shows no console)
  kMenuExperiment = 300,
  kMenuSelectCompiler = 310,
  kMenuCheckVariables = 320,
  kMenuHelp = 400,
  kMenuVersion = 410,
  kMenuZoomIn = 500,  ///< the view's zoom; the model keeps its coordinates
  kMenuZoomOut = 510,
  kMenuFit = 520,
  kMenuActualSize = 530,
  kToolNew = 1100,
  kToolOpen = 1110,
  kToolSave = 1120,
  kToolPrint = 1160,
  kToolQuestion = 1170,
  kToolSelect = 1200,  ///< 1210 + 10 * kind place an element of that kind
  kToolBond = 1300,
  kToolTimeStep = 1310,
  kToolRun = 1320,
  kToolGraph = 1330,
};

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

  /// Run a menu or toolbar command as if chosen.
  void runCommand(int id);
  /// Print the canvas on a printer that is set up; keeps the drawing's physical size.
  void printCanvas(QPrinter& printer);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createActions();
  void createMenus();
  void createToolBars();

  void commandAction(int id);
  void chooseTool(int id);

  void newModel();
  void openModel();
  /// Ask for a file and load it; a file that fails to load leaves the drawing as it was.
  bool loadModelFile();
  bool saveModelAs();
  bool saveModel();
  void exitCommand();
  void runDrawnModel();
  void outputVariables();
  void checkVariables();
  void savePicture();
  void printDrawing();
  void showVersion();
  /// The title names the current file.
  void showFileTitle();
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
  QMap<int, QAction*> actions_;
  QActionGroup* tools_ = nullptr;
  bool destroying_ = false;
};
