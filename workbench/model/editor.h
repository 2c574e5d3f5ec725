// Mouse editing of the drawing: selecting and moving, placing elements and making bonds. The
// window forwards its mouse events here in canvas coordinates and draws what the model and
// this state say.
#pragma once

#include <string>
#include <vector>

#include "bond_graph_model.h"
#include "causality_dialog.h"
#include "element_clipboard.h"
#include "model_document.h"

/// What a button press on the canvas does.
enum class ToolMode { Select, Place, Bond };

/// The editing tool: select and move, place an element of `kind`, or make bonds.
struct EditTool {
  ToolMode mode = ToolMode::Select;
  ElementKind kind = ElementKind::C;  ///< the kind placed; only meaningful for Place

  static constexpr EditTool select() { return {ToolMode::Select, ElementKind::C}; }
  static constexpr EditTool place(ElementKind kind) { return {ToolMode::Place, kind}; }
  static constexpr EditTool bond() { return {ToolMode::Bond, ElementKind::C}; }
  friend constexpr bool operator==(const EditTool& a, const EditTool& b) {
    return a.mode == b.mode && (a.mode != ToolMode::Place || a.kind == b.kind);
  }
};

/// What a mouse event did, for the window to redraw and, for CapacityRefused, to report.
enum class EditEvent {
  None,
  SelectionCleared,
  ElementSelected,  ///< and moving started
  BondSelected,
  ElementMoved,
  MoveEnded,
  ElementPlaced,
  PlaceRefused,  ///< the box would overlap a placed element (silent)
  BondStarted,
  BondAbandoned,  ///< silent: nothing, the same element, an element already joined, a
                  ///< one-port element that has its bond, no free port pair, or Cancel
  BondRefused,    ///< both ends are not junctions (silent)
  BondMade,
  CapacityRefused,  ///< a table is full; message() says which
  GroupLifted,      ///< a press on an element of several selected: they move together
  GroupMoved,
  BandMoved,         ///< the selection's rubber band follows the pointer
  BandEnded,         ///< the elements inside the band are selected
  SelectionChanged,  ///< Shift+click added or removed an element
};

/// Edits the model of `document` and records every change as a step of the document.
class Editor {
 public:
  Editor(ModelDocument& document, CausalityDialog& dialog)
      : document_(document), model_(document.model()), dialog_(dialog) {}

  EditEvent buttonDown(Point p);
  EditEvent mouseMove(Point p);
  /// Ends a move; in the bond tool, a release over another element than the one the bond
  /// started at ends the bond as a second click there would (a bond dragged between the two).
  EditEvent buttonUp(Point p);

  /// Choose the tool the next button press uses.
  void chooseTool(EditTool tool) { tool_ = tool; }
  EditTool tool() const { return tool_; }
  /// A menu or toolbar command: the selection ends and a bond being drawn is abandoned.
  void command();
  void clearSelection() {
    selValid = false;
    selected.clear();
  }
  /// Delete the selected element or bond, or the several elements selected (Delete key),
  /// mark stale feedback bond numbers and clear the selection; the outputs that went with
  /// the bonds are in droppedOutputs. Return false when nothing was selected.
  bool deleteSelection();

  /// Shift+click with the select tool: the element under p joins the selection, or leaves
  /// it when it was selected. Nothing moves.
  EditEvent shiftClick(Point p);
  /// Select element i alone, as a click would, without lifting it.
  void selectElement(int i);
  /// The selected elements in index order: the several selected, or the one element
  /// selected; empty when a bond or nothing is selected.
  std::vector<int> selectedElements() const;
  /// Copy the selected elements and the bonds between them to the clipboard. False when
  /// no element is selected (the clipboard stays).
  bool copySelection();
  /// Copy, then delete the selection as one step (Cut). False when no element is selected.
  bool cutSelection();
  /// Paste the clipboard as one step, shifted from where it was copied so that it shows
  /// (further with each paste); the new elements become the selection. False when the
  /// clipboard is empty, or with message() when a table would overflow.
  bool paste();
  const ElementClipboard& clipboard() const { return clipboard_; }
  /// The document's model was emptied or loaded: no selection, nothing being moved or made.
  void modelReplaced();
  /// OK of the causality dialog on existing bond j (right button): the stroke goes to the
  /// head end when `strokeAtHead`. Return true when that changed the bond.
  bool changeStroke(int j, bool strokeAtHead);
  /// A key press while a bond is selected asks for its initial value: when the bond touches a
  /// C or an I, prepare it (initKind, initName) and return its index, which is also
  /// `curElement`, the bond the initial value dialog works on. Return -1 (nothing prepared)
  /// when no bond is selected or it touches neither. Preparing changes the model; the caller
  /// records the step (InitialValue) when the dialog closes.
  int initialValueBond();

  /// The message of the last CapacityRefused.
  const std::string& message() const { return message_; }

  /// The element last clicked, or the bond last selected (the dialogs work on it).
  int curElement = 0;
  int prevElement = 0;
  int dragX = 0, dragY = 0;
  int grabDX = 0, grabDY = 0;
  bool selValid = false;
  bool selIsElement = false;
  int selIndex = 0;
  int strokeBond = 0, strokeHead = 0, strokeTail = 0;
  bool strokeOk = false;
  bool moving = false;
  bool connecting = false;
  /// The outputs removed by the last deletion, as the output list shows them ("Flow 2").
  std::vector<std::string> droppedOutputs;
  /// The element being moved, whose box may overlap others until it is dropped, or -1.
  int liftedElement = -1;
  /// Several elements selected together (rubber band, Shift+click), in index order; empty
  /// when the single selection above is all there is.
  std::vector<int> selected;
  bool groupMoving = false;
  /// The selection's rubber band, from the press to the pointer.
  bool banding = false;
  Point bandFrom, bandTo;

  /// Pasting moves the copy this far right and down from the copied elements, once more
  /// with each further paste of the same clipboard.
  static constexpr int kPasteStepX = 30;
  static constexpr int kPasteStepY = 40;

 private:
  EditEvent selectToolDown(Point p);
  EditEvent placeToolDown(Point p);
  EditEvent bondToolDown(Point p);
  EditEvent secondBondClick(int i, Point p);
  EditEvent bandEnded();
  /// Select `elements` (in index order): one alone as a click selects it.
  void select(std::vector<int> elements);
  /// Delete `elements` (indices) with their bonds as the one step `step`.
  void deleteElements(std::vector<int> elements, EditStep step);
  EditEvent bondToolUp(Point p);

  EditTool tool_;
  ModelDocument& document_;
  BondGraphModel& model_;
  /// Where the element being moved stood when it was picked up.
  int liftedLeft_ = 0, liftedTop_ = 0;
  CausalityDialog& dialog_;
  std::string message_;
  /// Where each element of a group being moved stood when it was picked up.
  std::vector<Point> groupOrigins_;
  ElementClipboard clipboard_;
  int pasteCount_ = 0;
};
