// The workbench model file (".KIE").
#include "kie_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "model_texts.h"

namespace {

// The length of a field's value is written as a single digit, so the value, its closing blank
// included, is at most 9 bytes; an integer therefore has at most 8 characters, for example
// -12345678 is already too wide.
constexpr std::size_t kMaxFieldText = 9;  // one digit gives the length of T or L

class KieWriter {
 public:
  explicit KieWriter(std::string* out) : out_(out) {}

  // The field is written even when it is too wide; only ok_ records the fault, and saveKie checks
  // it once all fields are written. For 5: t is "5 ", its size 2, and the output is "2 5 ".
  void integer(int value) {
    const std::string t = std::to_string(value) + " ";
    if (t.size() > kMaxFieldText) ok_ = false;
    *out_ += std::to_string(t.size()) + " " + t;
  }

  // The length L is itself written as an integer-style field, then the raw bytes with no closing
  // blank: "R1" gives L = "2 " and the output "2 2 R1". An empty text gives "2 0 ".
  template <std::size_t N>
  void text(const FixedText<N>& value) {
    const std::string l = std::to_string(value.size()) + " ";
    *out_ += std::to_string(l.size()) + " " + l;
    *out_ += value.view();
  }

  bool ok() const { return ok_; }

 private:
  std::string* out_;
  bool ok_ = true;
};

class KieReader {
 public:
  explicit KieReader(std::string_view data) : data_(data) {}

  // field() has already ensured t is 2 to 9 bytes ending in a blank, so t[0] exists and at most 8
  // digits precede the blank. The value therefore stays below 10^8 and the cast to int cannot
  // overflow. A lone "-" or a '+' sign is refused.
  bool integer(int* value) {
    std::string_view t;
    if (!field(&t)) return false;
    std::size_t i = 0;
    const bool negative = t[0] == '-';
    if (negative) ++i;
    // Catches "- ": with the sign skipped, no digit is left before the blank.
    if (i + 1 >= t.size()) return fail(modelText(kBadNumberField));
    long long v = 0;
    for (; i + 1 < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return fail(modelText(kBadNumberField));
      v = v * 10 + (t[i] - '0');
    }
    *value = static_cast<int>(negative ? -v : v);
    return true;
  }

  // The length is checked against the field width before any bytes are taken, so an oversized
  // length never reads past the field. The bytes may hold blanks, since their count is known.
  template <std::size_t N>
  bool text(FixedText<N>* value, const char* what) {
    std::string_view l;
    if (!field(&l)) return false;
    std::size_t length = 0;
    for (std::size_t i = 0; i + 1 < l.size(); ++i) {
      if (l[i] < '0' || l[i] > '9') return fail(modelText(kBadTextLength));
      length = length * 10 + static_cast<std::size_t>(l[i] - '0');
    }
    if (length > N - 1) {
      return fail(fillText(modelText(kTextTooLongInFile),
                           {modelText(what), std::to_string(length), std::to_string(N - 1)}));
    }
    // pos_ never passes data_.size(), because field() advances only after its own size checks, so
    // this subtraction cannot wrap.
    if (data_.size() - pos_ < length) return fail(modelText(kFileEndsEarly));
    const std::string_view bytes = data_.substr(pos_, length);
    pos_ += length;
    if (!value->assign(bytes)) return fail(fillText(modelText(kNulByte), {modelText(what)}));
    return true;
  }

  bool atEnd() const { return pos_ == data_.size(); }
  // The message names fieldStart_, the 0-based offset where the failing field's length digit
  // begins. For a text field this is its length field, even when the bytes after it are what
  // failed.
  bool fail(std::string message) {
    error_ = fillText(modelText(kAtByte), {message, std::to_string(fieldStart_)});
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  // The two-byte length prefix and the blank-terminated text it measures.
  bool field(std::string_view* t) {
    fieldStart_ = pos_;
    if (data_.size() - pos_ < 2) return fail(modelText(kFileEndsEarly));
    const char digit = data_[pos_];
    if (digit < '2' || digit > '9' || data_[pos_ + 1] != ' ') {
      return fail(modelText(kBadFieldLength));
    }
    const std::size_t n = static_cast<std::size_t>(digit - '0');
    pos_ += 2;
    if (data_.size() - pos_ < n) return fail(modelText(kFileEndsEarly));
    *t = data_.substr(pos_, n);
    pos_ += n;
    if ((*t)[n - 1] != ' ') return fail(modelText(kNoBlankAtFieldEnd));
    return true;
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  std::size_t fieldStart_ = 0;
  std::string error_;
};

/// A yes/no field: any non-zero value reads as yes.
bool readFlag(KieReader& r, bool* flag) {
  int value = 0;
  if (!r.integer(&value)) return false;
  *flag = value != 0;
  return true;
}

// The capacity is inclusive: a count equal to it is accepted. Only a range fault writes *why; a
// reader fault leaves it empty, and loadKie then falls back to reader.error().
bool readCount(KieReader& r, int* value, int capacity, const char* what, std::string* why) {
  if (!r.integer(value)) return false;
  if (*value < 0 || *value > capacity) {
    *why = fillText(modelText(kCountOutOfRange),
                    {modelText(what), std::to_string(*value), std::to_string(capacity)});
    return false;
  }
  return true;
}

// The read order must mirror saveKie field for field, because the format carries no names and one
// field out of step shifts every later one.
bool readElement(KieReader& r, Element& e, std::string* why) {
  int kind = 0;
  if (!r.integer(&kind)) return false;
  if (kind < 0 || kind >= kElementKindCount) {
    *why = fillText(modelText(kBadElementKind), {std::to_string(kind)});
    return false;
  }
  e.kind = static_cast<ElementKind>(kind);
  for (int* v : {&e.number, &e.width, &e.height, &e.left, &e.top, &e.right, &e.bottom}) {
    if (!r.integer(v)) return false;
  }
  for (int p = 0; p < kPortCount; ++p) {
    int used = 0, isHead = 0;
    for (int* v : {&e.portBond[p], &used, &e.portPeer[p], &isHead}) {
      if (!r.integer(v)) return false;
    }
    // A used port says exactly 1 and which end of its bond it is (0 or 1).
    if (used != 0 && (used != 1 || isHead < 0 || isHead > 1)) {
      *why = fillText(modelText(kBadPortBond), {std::to_string(p)});
      return false;
    }
    // isHead is kept even for an unused port: the file's 0/1 is preserved, and only the 1 marks
    // the head.
    e.portUsed[p] = used == 1;
    e.portIsHead[p] = isHead == 1;
  }
  int numbered = 0;
  if (!r.integer(&numbered)) return false;
  // The flag must agree with the kind table, so a file cannot make a junction numbered or a C
  // unnumbered.
  if (numbered != (kindInfo(e.kind).numbered ? 1 : 0)) {
    *why = modelText(kNumberingMismatch);
    return false;
  }
  e.numbered = numbered == 1;
  if (!r.text(&e.parName, kFieldName) || !r.text(&e.parValue, kFieldValue) ||
      !r.text(&e.parUnit, kFieldUnit) || !r.text(&e.parComment, kFieldComment)) {
    return false;
  }
  for (int s = 0; s < kSavedSpareTextSlots; ++s) {
    if (!r.text(&e.spareText[s], kFieldSpareText)) return false;
  }
  if (!r.text(&e.spareName, kFieldSpareName) || !r.text(&e.spareValue, kFieldSpareValue) ||
      !r.text(&e.equation, kFieldEquation)) {
    return false;
  }
  for (auto&& flag : e.spareFlag) {
    if (!readFlag(r, &flag)) return false;
  }
  // Both counts are bounded by the array capacities before the loops below index useVars and
  // fbVars.
  if (!readCount(r, &e.useVarCount, kMaxUseVars, kFieldUseVarCount, why) ||
      !readCount(r, &e.fbVarCount, kMaxFbVars, kFieldFbVarCount, why)) {
    return false;
  }
  for (int k = 0; k < e.useVarCount; ++k) {
    UsedVariable& v = e.useVars[k];
    if (!r.text(&v.type, kFieldUseVarType) || !r.text(&v.name, kFieldUseVarName) ||
        !r.text(&v.comment, kFieldUseVarComment)) {
      return false;
    }
  }
  for (int k = 0; k < e.fbVarCount; ++k) {
    FeedbackVariable& v = e.fbVars[k];
    if (!r.text(&v.name, kFieldFbVarName) || !r.text(&v.var, kFieldFbVarVar) ||
        !r.text(&v.bond, kFieldFbVarBond)) {
      return false;
    }
  }
  return true;
}

bool readBond(KieReader& r, Bond& b) {
  for (int* v : {&b.head, &b.tail, &b.headPort, &b.tailPort}) {
    if (!r.integer(v)) return false;
  }
  for (Point& pt : b.hitPoly) {
    if (!r.integer(&pt.x) || !r.integer(&pt.y)) return false;
  }
  for (int& s : b.spare) {
    if (!r.integer(&s)) return false;
  }
  int hasInit = 0;
  if (!readFlag(r, &b.strokeAtHead) || !r.integer(&hasInit)) return false;
  b.hasInit = hasInit == 1;  // only 1 has the value written to the model description
  return r.text(&b.initValue, kFieldInitValue) && r.text(&b.initName, kFieldInitName);
}

// The element and bond counts are checked against the table sizes before the loops that fill
// elements[] and bonds[].
bool readModel(KieReader& r, BondGraphModel& m, std::string* why) {
  if (!readCount(r, &m.elementCount, kMaxElements, kFieldElementCount, why) ||
      !readCount(r, &m.bondCount, kMaxBonds, kFieldBondCount, why)) {
    return false;
  }
  for (int& counter : m.kindCounter) {
    if (!r.integer(&counter)) return false;
    if (counter < 0) {
      *why = modelText(kNegativeCounter);
      return false;
    }
  }
  for (int i = 0; i < m.elementCount; ++i) {
    if (!readElement(r, m.elements[i], why)) return false;
  }
  for (int j = 0; j < m.bondCount; ++j) {
    if (!readBond(r, m.bonds[j])) return false;
  }
  if (!r.text(&m.startTime, kFieldStartTime) || !r.text(&m.endTime, kFieldEndTime) ||
      !r.text(&m.timeStep, kFieldTimeStep) || !r.text(&m.outputPoints, kFieldOutputPoints)) {
    return false;
  }
  if (!readCount(r, &m.outCount, kMaxOutputs, kFieldOutputCount, why)) return false;
  for (int k = 0; k < m.outCount; ++k) {
    if (!r.text(&m.outName[k], kFieldOutput) || !r.text(&m.outBond[k], kFieldOutputBond)) {
      return false;
    }
  }
  // Bytes left after the last output are refused, so a file with extra data or two models joined
  // together does not load.
  if (!r.atEnd()) {
    *why = modelText(kExtraData);
    return false;
  }
  return true;
}

// The links between elements, ports and bonds, and the numbering, as the editor keeps them.
bool checkConsistency(const BondGraphModel& m, std::string* why) {
  std::set<std::pair<int, int>> numbers;
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    auto at = [i](const std::string& what) {
      return fillText(modelText(kAtElement), {std::to_string(i + 1), what});
    };
    // Numbers stay within the 4-character name field of the model description file.
    if (e.number < 1 || e.number > 9999 || e.number > m.kindCounter[static_cast<int>(e.kind)] ||
        !numbers.insert({static_cast<int>(e.kind), e.number}).second) {
      *why = at(fillText(modelText(kBadOrDuplicateNumber), {std::to_string(e.number)}));
      return false;
    }
    for (int p = 0; p < kPortCount; ++p) {
      if (!e.portUsed[p]) continue;
      const int j = e.portBond[p];
      if (j < 0 || j >= m.bondCount) {
        *why = at(fillText(modelText(kBadPortBond), {std::to_string(p)}));
        return false;
      }
      const Bond& b = m.bonds[j];
      const bool matches = e.portIsHead[p]
                               ? b.head == i && b.headPort == p && e.portPeer[p] == b.tail
                               : b.tail == i && b.tailPort == p && e.portPeer[p] == b.head;
      if (!matches) {
        *why = at(fillText(modelText(kPortMismatch), {std::to_string(p)}));
        return false;
      }
    }
    // A one-port kind (C, I, R, SE, SF) with two bonds is refused.
    if (kindInfo(e.kind).onePort && e.bondTotal() > 1) {
      *why = at(modelText(kOnePortManyBonds));
      return false;
    }
  }
  std::set<std::pair<int, int>> pairs;
  for (int j = 0; j < m.bondCount; ++j) {
    const Bond& b = m.bonds[j];
    auto at = [j](const std::string& what) {
      return fillText(modelText(kAtBond), {std::to_string(j + 1), what});
    };
    const bool inRange = b.head >= 0 && b.head < m.elementCount && b.tail >= 0 &&
                         b.tail < m.elementCount && b.headPort >= 0 && b.headPort < kPortCount &&
                         b.tailPort >= 0 && b.tailPort < kPortCount;
    // A bond must join two distinct elements, each end within the tables.
    if (!inRange || b.head == b.tail) {
      *why = at(modelText(kBadBondEnds));
      return false;
    }
    const Element& h = m.elements[b.head];
    const Element& t = m.elements[b.tail];
    // Each bond is checked from its own side too, so links that do not match are refused in both
    // directions.
    if (!h.portUsed[b.headPort] || h.portBond[b.headPort] != j || !t.portUsed[b.tailPort] ||
        t.portBond[b.tailPort] != j) {
      *why = at(modelText(kBondPortMismatch));
      return false;
    }
    // At least one end must be a 0 or 1 junction.
    if (!isJunction(h.kind) && !isJunction(t.kind)) {
      *why = at(modelText(kBondBetweenNonJunctions));
      return false;
    }
    // std::minmax makes the pair unordered, so bonds 2→5 and 5→2 both give (2,5) and the second is
    // refused as a duplicate.
    if (!pairs.insert(std::minmax(b.head, b.tail)).second) {
      *why = at(modelText(kDuplicateBond));
      return false;
    }
  }
  return true;
}

}  // namespace

// *bytes is written only on success. On failure it keeps its earlier content, even though every
// field was formatted.
bool saveKie(const BondGraphModel& m, std::string* bytes, std::string* err) {
  std::string out;
  KieWriter w(&out);
  w.integer(m.elementCount);
  w.integer(m.bondCount);
  for (int counter : m.kindCounter) w.integer(counter);
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    w.integer(static_cast<int>(e.kind));
    for (int v : {e.number, e.width, e.height, e.left, e.top, e.right, e.bottom}) w.integer(v);
    for (int p = 0; p < kPortCount; ++p) {
      for (int v : {e.portBond[p], int{e.portUsed[p]}, e.portPeer[p], int{e.portIsHead[p]}}) {
        w.integer(v);
      }
    }
    // The bools go out as 0 or 1, which the reader turns back through == 1 or != 0.
    w.integer(e.numbered);
    w.text(e.parName);
    w.text(e.parValue);
    w.text(e.parUnit);
    w.text(e.parComment);
    for (int s = 0; s < kSavedSpareTextSlots; ++s) w.text(e.spareText[s]);
    w.text(e.spareName);
    w.text(e.spareValue);
    w.text(e.equation);
    for (bool flag : e.spareFlag) w.integer(flag);
    w.integer(e.useVarCount);
    w.integer(e.fbVarCount);
    for (int k = 0; k < e.useVarCount; ++k) {
      w.text(e.useVars[k].type);
      w.text(e.useVars[k].name);
      w.text(e.useVars[k].comment);
    }
    for (int k = 0; k < e.fbVarCount; ++k) {
      w.text(e.fbVars[k].name);
      w.text(e.fbVars[k].var);
      w.text(e.fbVars[k].bond);
    }
  }
  for (int j = 0; j < m.bondCount; ++j) {
    const Bond& b = m.bonds[j];
    for (int v : {b.head, b.tail, b.headPort, b.tailPort}) w.integer(v);
    for (const Point& pt : b.hitPoly) {
      w.integer(pt.x);
      w.integer(pt.y);
    }
    for (int s : b.spare) w.integer(s);
    w.integer(b.strokeAtHead);
    w.integer(b.hasInit);
    w.text(b.initValue);
    w.text(b.initName);
  }
  w.text(m.startTime);
  w.text(m.endTime);
  w.text(m.timeStep);
  w.text(m.outputPoints);
  w.integer(m.outCount);
  for (int k = 0; k < m.outCount; ++k) {
    w.text(m.outName[k]);
    w.text(m.outBond[k]);
  }
  if (!w.ok()) {
    if (err) *err = modelText(kNumberTooWide);
    return false;
  }
  *bytes = std::move(out);
  return true;
}

// The file is parsed into a separate model, and *model is replaced only after reading and
// checkConsistency both succeed.
bool loadKie(std::string_view bytes, BondGraphModel* model, std::string* err) {
  auto loaded = std::make_unique<BondGraphModel>();
  KieReader reader(bytes);
  std::string why;
  if (!readModel(reader, *loaded, &why)) {
    // why is empty when the reader failed, rather than a count or kind check, so the reader's
    // positioned message is used.
    if (why.empty()) why = reader.error();
    if (err) *err = fillText(modelText(kKieUnreadable), {why});
    return false;
  }
  if (!checkConsistency(*loaded, &why)) {
    if (err) *err = fillText(modelText(kKieUnreadable), {why});
    return false;
  }
  // The hit areas are recomputed from the loaded positions, for every bond.
  for (int j = 0; j < loaded->bondCount; ++j) loaded->rebuildHitArea(j);
  // The settings the file does not hold, including lowestDeleted, are carried over from the model
  // being replaced.
  loaded->outFileName = model->outFileName;
  loaded->autoTimeStep = model->autoTimeStep;
  loaded->stiffSolver = model->stiffSolver;
  loaded->lowestDeleted = model->lowestDeleted;
  *model = *loaded;
  return true;
}

// A formatting error from saveKie passes through in *err unchanged, and the file is not written.
bool saveKieFile(const BondGraphModel& model, FileAccess& files, const std::string& name,
                 std::string* err) {
  std::string bytes;
  if (!saveKie(model, &bytes, err)) return false;
  if (!files.writeFile(name, bytes)) {
    if (err) *err = fillText(modelText(kCannotWriteFile), {name, files.lastReason()});
    return false;
  }
  return true;
}

// A read failure names only the file; the parse and consistency messages come from loadKie.
bool loadKieFile(FileAccess& files, const std::string& name, BondGraphModel* model,
                 std::string* err) {
  std::string bytes;
  if (!files.readFile(name, &bytes)) {
    if (err) *err = fillText(modelText(kCannotReadFile), {name});
    return false;
  }
  return loadKie(bytes, model, err);
}
