// The window's commands: their ids, and the row each has in the command table that builds
// the menus and the toolbar (label, menu, toolbar image, shortcut, handler).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "editor.h"

class MainWindow;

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
  kMenuRunLog = 230,    ///< the last run's log (Linux shows no console)
  kMenuQuickRun = 240,  ///< F5: run and plot in the results dock, no questions
  kMenuExperiment = 300,
  kMenuSelectCompiler = 310,
  kMenuCheckVariables = 320,
  kMenuAutoCausality = 330,
  kMenuHelp = 400,
  kMenuVersion = 410,
  kMenuZoomIn = 500,  ///< the view's zoom; the model keeps its coordinates
  kMenuZoomOut = 510,
  kMenuFit = 520,
  kMenuActualSize = 530,
  kMenuUndo = 600,  ///< the document's undo and redo, named after the step
  kMenuRedo = 610,
  kMenuCut = 620,  ///< the selected elements with the bonds between them
  kMenuCopy = 630,
  kMenuPaste = 640,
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
  kToolAutoCausality = 1340,
  kToolQuickRun = 1350,
};

/// The command id of a tool: 1200 select, 1210 + 10 * kind place, 1300 bond.
int toolCommandId(EditTool tool);
/// The tool of a command id; nullopt for any other id.
std::optional<EditTool> toolOfCommand(int id);

/// The menus in the order of the menu bar.
enum class MenuId { File, Edit, Run, Tools, Equations, View, Help, None };

/// One command. A row with a menu is a menu item; a row with an image is a toolbar button.
struct Command {
  int id;
  const char* label;     ///< the item's text or the button's tool tip (a source text for tr())
  MenuId menu;           ///< MenuId::None for a toolbar button
  const char* image;     ///< toolbar image resource, nullptr for a menu item
  const char* shortcut;  ///< key sequence text, "" for none
  bool separatorBefore;  ///< a toolbar separator goes before the button
  std::function<void(MainWindow&)> handler;  ///< empty: the button is shown greyed
};
