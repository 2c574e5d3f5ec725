// Copy and paste of several elements: the elements chosen, with the bonds whose two ends are
// both among them, kept apart from the model so that the model may change before the paste.
#pragma once

#include <string>
#include <vector>

#include "bond_graph_model.h"

struct ElementClipboard {
  std::vector<Element> elements;  ///< ports cleared but for the bonds below
  std::vector<Bond> bonds;        ///< head and tail are positions in `elements`
  /// The numbers the bonds had in the model they were copied from (1-based), which the
  /// copied feedback variables name.
  std::vector<int> sourceNumbers;
  bool empty() const { return elements.empty(); }
};

/// The elements `chosen` (indices of `model`, any order, no repeats) and the bonds between
/// two of them.
ElementClipboard copyElements(const BondGraphModel& model, const std::vector<int>& chosen);

/// Add the clipboard's elements shifted by (dx, dy), each with a free number of its kind
/// (its box as wide as a new element with that number), and its bonds. A feedback variable
/// naming a copied bond names the new bond; one naming another bond is kept and its element
/// marked (fbWarn). Return the indices of the new elements in *added; refused with a message,
/// the model unchanged, when the element or bond table would overflow.
bool pasteElements(BondGraphModel& model, const ElementClipboard& clipboard, int dx, int dy,
                   std::vector<int>* added, std::string* err);
