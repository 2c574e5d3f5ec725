// Mouse editing of the drawing: selecting and moving (tool 1200), placing elements (tools
// 1210 to 1290) and making bonds (tool 1300). The window forwards its mouse events here in
// canvas coordinates and draws what the model and this state say.
#pragma once

#include <string>

#include "bond_graph_model.h"
#include "causality_dialog.h"

inline constexpr int kSelectTool = 1200;
inline constexpr int kBondTool = 1300;

/// What a mouse event did, for the window to redraw and, for CapacityRefused, to report.
enum class EditEvent {
  None,
  SelectionCleared,
  ElementSelected,   ///< and moving started
  BondSelected,
  ElementMoved,
  MoveEnded,
  ElementPlaced,
  PlaceRefused,      ///< the box would overlap a placed element (silent)
  BondStarted,
  BondAbandoned,     ///< silent: nothing, the same element, an element already joined, a
                     ///< one-port element that has its bond, no free port pair, or Cancel
  BondRefused,       ///< both ends are not junctions (silent)
  BondMade,
  CapacityRefused,   ///< a table is full; message() says which
};

class Editor {
 public:
  Editor(BondGraphModel& model, CausalityDialog& dialog) : model_(model), dialog_(dialog) {}

  EditEvent buttonDown(Point p);
  EditEvent mouseMove(Point p);
  EditEvent buttonUp(Point p);

  /// Choose a tool: 1200, 1210 + 10 * kind, or 1300. Return false for any other id.
  bool chooseTool(int id);
  /// A menu or toolbar command: the selection ends and a bond being drawn is abandoned.
  void command();
  void clearSelection() { selValid = false; }
  /// Delete the selected element or bond (Delete key), mark stale feedback bond numbers and
  /// clear the selection. Return false when nothing was selected.
  bool deleteSelection();
  /// New model: empty the model and the editing state.
  void resetModel();

  /// The message of the last CapacityRefused.
  const std::string& message() const { return message_; }

  int editMode = kSelectTool;
  int saved = 1;
  int curElement = 0;
  int prevElement = 0;
  int dragX = 0, dragY = 0;
  int grabDX = 0, grabDY = 0;
  bool selValid = false;
  bool selIsElement = false;
  int selIndex = 0;
  int strokeBond = 0, strokeHead = 0, strokeTail = 0, strokeOk = 0;
  bool moving = false;
  bool connecting = false;

 private:
  EditEvent selectToolDown(Point p);
  EditEvent placeToolDown(Point p);
  EditEvent bondToolDown(Point p);
  EditEvent secondBondClick(int i, Point p);

  BondGraphModel& model_;
  CausalityDialog& dialog_;
  std::string message_;
};
