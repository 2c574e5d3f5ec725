// Copy and paste of several elements.
#include "element_clipboard.h"

#include <algorithm>

#include "decimal_text.h"
#include "model_texts.h"

ElementClipboard copyElements(const BondGraphModel& model, const std::vector<int>& chosen) {
  ElementClipboard clip;
  // position maps a model index to its clipboard index, or -1. It skips out-of-range and repeated
  // indices.
  std::vector<int> position(model.elementCount, -1);
  for (int i : chosen) {
    if (i < 0 || i >= model.elementCount || position[i] >= 0) continue;
    position[i] = static_cast<int>(clip.elements.size());
    Element e = model.elements[i];
    // Port links are cleared because the bonds are added again on paste, which sets them anew.
    e.portUsed.fill(false);
    e.portBond.fill(0);
    e.portPeer.fill(-1);
    e.portIsHead.fill(false);
    clip.elements.push_back(e);
  }
  for (int j = 0; j < model.bondCount; ++j) {
    Bond b = model.bonds[j];
    // Only bonds with both ends chosen are copied, their ends renumbered to clipboard indices.
    // sourceNumbers keeps each bond's original 1-based number for the feedback variables.
    if (position[b.head] < 0 || position[b.tail] < 0) continue;
    b.head = position[b.head];
    b.tail = position[b.tail];
    clip.bonds.push_back(b);
    clip.sourceNumbers.push_back(j + 1);
  }
  return clip;
}

namespace {

/// The box width of a new element of `kind` numbered `number` (placeElement's rule).
int boxWidth(ElementKind kind, int number) {
  const ElementKindInfo& info = kindInfo(kind);
  int width = static_cast<int>(kFontSize * info.widthFactor);
  if (info.numbered) {
    // A one-digit number widens the box by 0.4 of the font size, a longer one by 0.8.
    width += number < 10 ? static_cast<int>(kFontSize * 0.4) : static_cast<int>(kFontSize * 0.8);
  }
  return width;
}

/// The lowest number of `kind` that no element of the model has, counting past the
/// kind's counter when every number up to it is taken.
int newNumber(BondGraphModel& model, ElementKind kind) {
  const int k = static_cast<int>(kind);
  // taken covers numbers 1 to elementCount+1. Example: counter 3 with C1 and C3 present gives 2;
  // with 1, 2 and 3 taken the counter becomes 4 and 4 is returned.
  std::vector<bool> taken(model.elementCount + 2, false);
  for (int i = 0; i < model.elementCount; ++i) {
    const Element& e = model.elements[i];
    if (e.kind == kind && e.number >= 1 && e.number < static_cast<int>(taken.size()))
      taken[e.number] = true;
  }
  for (int n = 1; n <= model.kindCounter[k] && n < static_cast<int>(taken.size()); ++n) {
    if (!taken[n]) return n;
  }
  return ++model.kindCounter[k];
}

}  // namespace

bool pasteElements(BondGraphModel& model, const ElementClipboard& clipboard, int dx, int dy,
                   std::vector<int>* added, std::string* err) {
  added->clear();
  const int elementsAfter = model.elementCount + static_cast<int>(clipboard.elements.size());
  const int bondsAfter = model.bondCount + static_cast<int>(clipboard.bonds.size());
  // Both limits are checked before any change, so a refused paste leaves the model as it was.
  if (elementsAfter > kMaxElements) {
    if (err) *err = fillText(modelText(kPasteTooManyElements), {std::to_string(kMaxElements)});
    return false;
  }
  if (bondsAfter > kMaxBonds) {
    if (err) *err = fillText(modelText(kPasteTooManyBonds), {std::to_string(kMaxBonds)});
    return false;
  }
  // Clipboard element c becomes model element first + c, which the bonds below rely on.
  const int first = model.elementCount;
  for (const Element& source : clipboard.elements) {
    const int number = newNumber(model, source.kind);
    Element& e = model.elements[model.elementCount];
    e = source;
    e.number = number;
    // The width is recomputed because the new number may have a different digit count from the
    // copied one.
    e.width = boxWidth(e.kind, number);
    e.left += dx;
    e.top += dy;
    e.right = e.left + e.width;
    e.bottom = e.top + e.height;
    added->push_back(model.elementCount);
    ++model.elementCount;
  }
  // The copied bond numbers and the numbers their copies get.
  std::vector<std::pair<long long, int>> renumbered;
  for (std::size_t c = 0; c < clipboard.bonds.size(); ++c) {
    const Bond& source = clipboard.bonds[c];
    // The error text is not asked for, since both tables were checked above. The ports are the
    // copied ones.
    const int j = model.addBond(first + source.tail, source.tailPort, first + source.head,
                                source.headPort, source.strokeAtHead, nullptr);
    Bond& b = model.bonds[j];
    b.hasInit = source.hasInit;
    b.initValue = source.initValue;
    b.initName = source.initName;
    // The initial value's name is rebuilt for the new bond index j.
    b.initName.assign(initialValueName(b, j));
    renumbered.push_back({clipboard.sourceNumbers[c], j + 1});
  }
  for (int i : *added) {
    Element& e = model.elements[i];
    for (int k = 0; k < e.fbVarCount; ++k) {
      FeedbackVariable& fb = e.fbVars[k];
      const long long number = decimalValue(fb.bond.view());
      const auto hit = std::find_if(renumbered.begin(), renumbered.end(),
                                    [number](const auto& r) { return r.first == number; });
      // A feedback variable naming a copied bond is pointed at the copy's number. One naming a
      // bond left behind, or whose text does not take the new number, marks the element with
      // fbWarn.
      if (hit != renumbered.end() && fb.bond.assign(std::to_string(hit->second))) continue;
      e.fbWarn = true;
    }
  }
  // Hit areas are rebuilt only after every bond is in place.
  for (int i : *added) model.rebuildHitAreasOf(i);
  return true;
}
