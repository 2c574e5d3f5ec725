// Models drawn through the editor, shared by the tests.
#include "test_models.h"

Drawing::Drawing() : editor(document, dialog) {}

// The new element is taken to be the last one in the model: when the click raised the element
// count, its index is count − 1; an unchanged count means the editor refused the placement, and -1
// is returned.
int Drawing::place(ElementKind kind, int x, int y) {
  editor.chooseTool(EditTool::place(kind));
  const int before = model->elementCount;
  editor.buttonDown({x, y});
  return model->elementCount > before ? model->elementCount - 1 : -1;
}

Point Drawing::centre(int i) const {
  const Element& e = model->elements[i];
  return {(e.left + e.right) / 2, (e.top + e.bottom) / 2};
}

EditEvent Drawing::bond(int from, int to) {
  editor.chooseTool(EditTool::bond());
  const EditEvent first = editor.buttonDown(centre(from));
  // A first click that did not start a bond ends the helper with that event, and no second click
  // is made.
  if (first != EditEvent::BondStarted) return first;
  return editor.buttonDown(centre(to));
}

void drawRcCircuit(Drawing& d) {
  // Elements are placed first, then bonded, and only then given their texts. A refused placement
  // would pass -1 to the bond and text calls.
  const int se = d.place(ElementKind::SE, 100, 200);
  const int j = d.place(ElementKind::OneJunction, 300, 200);
  const int c = d.place(ElementKind::C, 500, 200);
  const int r = d.place(ElementKind::R, 300, 400);
  d.bond(se, j);
  d.bond(j, c);
  d.bond(j, r);
  BondGraphModel& m = *d.model;
  m.setElementTexts(se, "E=E0;", "E0", "1.0", "V", "source", nullptr);
  m.setElementTexts(c, "E=Q/CAP;", "CAP", "1.0e-3", "F", "", nullptr);
  m.setElementTexts(r, "F=E/RES;", "RES", "1.0e3", "Ohm", "", nullptr);
  m.addOutput("Effort", "2", nullptr);
}
