// The workbench model file (".KIE").
#include "kie_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>


namespace {

constexpr std::size_t kMaxFieldText = 9;  // one digit gives the length of T or L

class KieWriter {
 public:
  explicit KieWriter(std::string* out) : out_(out) {}

  void integer(int value) {
    const std::string t = std::to_string(value) + " ";
    if (t.size() > kMaxFieldText) ok_ = false;
    *out_ += std::to_string(t.size()) + " " + t;
  }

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

  bool integer(int* value) {
    std::string_view t;
    if (!field(&t)) return false;
    std::size_t i = 0;
    const bool negative = t[0] == '-';
    if (negative) ++i;
    if (i + 1 >= t.size()) return fail("数値の欄が正しくありません");
    long long v = 0;
    for (; i + 1 < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return fail("数値の欄が正しくありません");
      v = v * 10 + (t[i] - '0');
    }
    *value = static_cast<int>(negative ? -v : v);
    return true;
  }

  template <std::size_t N>
  bool text(FixedText<N>* value, const char* what) {
    std::string_view l;
    if (!field(&l)) return false;
    std::size_t length = 0;
    for (std::size_t i = 0; i + 1 < l.size(); ++i) {
      if (l[i] < '0' || l[i] > '9') return fail("文字列の長さが正しくありません");
      length = length * 10 + static_cast<std::size_t>(l[i] - '0');
    }
    if (length > N - 1) {
      return fail(std::string(what) + "が長すぎます(" + std::to_string(length) + "バイト, " +
                  std::to_string(N - 1) + "バイトまで)");
    }
    if (data_.size() - pos_ < length) return fail("ファイルが途中で終わっています");
    const std::string_view bytes = data_.substr(pos_, length);
    pos_ += length;
    if (!value->assign(bytes)) return fail(std::string(what) + "にNULバイトがあります");
    return true;
  }

  bool atEnd() const { return pos_ == data_.size(); }
  bool fail(std::string message) {
    error_ = std::move(message) + " (" + std::to_string(fieldStart_) + "バイト目)";
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  // The two-byte length prefix and the blank-terminated text it measures.
  bool field(std::string_view* t) {
    fieldStart_ = pos_;
    if (data_.size() - pos_ < 2) return fail("ファイルが途中で終わっています");
    const char digit = data_[pos_];
    if (digit < '2' || digit > '9' || data_[pos_ + 1] != ' ') {
      return fail("欄の長さが正しくありません");
    }
    const std::size_t n = static_cast<std::size_t>(digit - '0');
    pos_ += 2;
    if (data_.size() - pos_ < n) return fail("ファイルが途中で終わっています");
    *t = data_.substr(pos_, n);
    pos_ += n;
    if ((*t)[n - 1] != ' ') return fail("欄の終わりに空白がありません");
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

bool readCount(KieReader& r, int* value, int capacity, const char* what, std::string* why) {
  if (!r.integer(value)) return false;
  if (*value < 0 || *value > capacity) {
    *why = std::string(what) + " " + std::to_string(*value) + " が範囲(0から" +
           std::to_string(capacity) + ")の外です";
    return false;
  }
  return true;
}

bool readElement(KieReader& r, Element& e, std::string* why) {
  int kind = 0;
  if (!r.integer(&kind)) return false;
  if (kind < 0 || kind >= kElementKindCount) {
    *why = "素子の種類 " + std::to_string(kind) + " が正しくありません";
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
      *why = "ポート" + std::to_string(p) + "のボンドが正しくありません";
      return false;
    }
    e.portUsed[p] = used == 1;
    e.portIsHead[p] = isHead == 1;
  }
  int numbered = 0;
  if (!r.integer(&numbered)) return false;
  if (numbered != (kindInfo(e.kind).numbered ? 1 : 0)) {
    *why = "番号付けの値が種類と合いません";
    return false;
  }
  e.numbered = numbered == 1;
  if (!r.text(&e.parName, "変数名") || !r.text(&e.parValue, "値") ||
      !r.text(&e.parUnit, "単位") || !r.text(&e.parComment, "コメント")) {
    return false;
  }
  for (int s = 0; s < kSavedSpareTextSlots; ++s) {
    if (!r.text(&e.spareText[s], "予備テキスト")) return false;
  }
  if (!r.text(&e.spareName, "予備変数名") || !r.text(&e.spareValue, "予備値") ||
      !r.text(&e.equation, "特性式")) {
    return false;
  }
  for (auto&& flag : e.spareFlag) {
    if (!readFlag(r, &flag)) return false;
  }
  if (!readCount(r, &e.useVarCount, kMaxUseVars, "使用変数の数", why) ||
      !readCount(r, &e.fbVarCount, kMaxFbVars, "フィードバック変数の数", why)) {
    return false;
  }
  for (int k = 0; k < e.useVarCount; ++k) {
    UsedVariable& v = e.useVars[k];
    if (!r.text(&v.type, "使用変数の型") || !r.text(&v.name, "使用変数名") ||
        !r.text(&v.comment, "使用変数のコメント")) {
      return false;
    }
  }
  for (int k = 0; k < e.fbVarCount; ++k) {
    FeedbackVariable& v = e.fbVars[k];
    if (!r.text(&v.name, "フィードバック変数名") || !r.text(&v.var, "フィードバック変数") ||
        !r.text(&v.bond, "フィードバック変数のボンド")) {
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
  return r.text(&b.initValue, "初期値") && r.text(&b.initName, "初期値の名前");
}

bool readModel(KieReader& r, BondGraphModel& m, std::string* why) {
  if (!readCount(r, &m.elementCount, kMaxElements, "素子の数", why) ||
      !readCount(r, &m.bondCount, kMaxBonds, "ボンドの数", why)) {
    return false;
  }
  for (int& counter : m.kindCounter) {
    if (!r.integer(&counter)) return false;
    if (counter < 0) {
      *why = "素子番号のカウンタが負です";
      return false;
    }
  }
  for (int i = 0; i < m.elementCount; ++i) {
    if (!readElement(r, m.elements[i], why)) return false;
  }
  for (int j = 0; j < m.bondCount; ++j) {
    if (!readBond(r, m.bonds[j])) return false;
  }
  if (!r.text(&m.startTime, "開始時間") || !r.text(&m.endTime, "終了時間") ||
      !r.text(&m.timeStep, "時間刻み") || !r.text(&m.outputPoints, "出力点数")) {
    return false;
  }
  if (!readCount(r, &m.outCount, kMaxOutputs, "出力変数の数", why)) return false;
  for (int k = 0; k < m.outCount; ++k) {
    if (!r.text(&m.outName[k], "出力変数") || !r.text(&m.outBond[k], "出力変数のボンド")) {
      return false;
    }
  }
  if (!r.atEnd()) {
    *why = "ファイルの終わりに余分なデータがあります";
    return false;
  }
  return true;
}

// The links between elements, ports and bonds, and the numbering, as the editor keeps them.
bool checkConsistency(const BondGraphModel& m, std::string* why) {
  std::set<std::pair<int, int>> numbers;
  for (int i = 0; i < m.elementCount; ++i) {
    const Element& e = m.elements[i];
    const std::string at = "素子" + std::to_string(i + 1) + ": ";
    // Numbers stay within the 4-character name field of the model description file.
    if (e.number < 1 || e.number > 9999 || e.number > m.kindCounter[static_cast<int>(e.kind)] ||
        !numbers.insert({static_cast<int>(e.kind), e.number}).second) {
      *why = at + "番号 " + std::to_string(e.number) + " が正しくないか重複しています";
      return false;
    }
    for (int p = 0; p < kPortCount; ++p) {
      if (!e.portUsed[p]) continue;
      const int j = e.portBond[p];
      if (j < 0 || j >= m.bondCount) {
        *why = at + "ポート" + std::to_string(p) + "のボンドが正しくありません";
        return false;
      }
      const Bond& b = m.bonds[j];
      const bool matches = e.portIsHead[p]
                               ? b.head == i && b.headPort == p && e.portPeer[p] == b.tail
                               : b.tail == i && b.tailPort == p && e.portPeer[p] == b.head;
      if (!matches) {
        *why = at + "ポート" + std::to_string(p) + "がボンドと合いません";
        return false;
      }
    }
    if (kindInfo(e.kind).onePort && e.bondTotal() > 1) {
      *why = at + "1ポート素子に複数のボンドがあります";
      return false;
    }
  }
  std::set<std::pair<int, int>> pairs;
  for (int j = 0; j < m.bondCount; ++j) {
    const Bond& b = m.bonds[j];
    const std::string at = "ボンド" + std::to_string(j + 1) + ": ";
    const bool inRange = b.head >= 0 && b.head < m.elementCount && b.tail >= 0 &&
                         b.tail < m.elementCount && b.headPort >= 0 && b.headPort < kPortCount &&
                         b.tailPort >= 0 && b.tailPort < kPortCount;
    if (!inRange || b.head == b.tail) {
      *why = at + "両端の素子またはポートが正しくありません";
      return false;
    }
    const Element& h = m.elements[b.head];
    const Element& t = m.elements[b.tail];
    if (!h.portUsed[b.headPort] || h.portBond[b.headPort] != j || !t.portUsed[b.tailPort] ||
        t.portBond[b.tailPort] != j) {
      *why = at + "素子のポートと合いません";
      return false;
    }
    if (!isJunction(h.kind) && !isJunction(t.kind)) {
      *why = at + "接点でない素子どうしを結んでいます";
      return false;
    }
    if (!pairs.insert(std::minmax(b.head, b.tail)).second) {
      *why = at + "同じ素子の組を結ぶボンドが複数あります";
      return false;
    }
  }
  return true;
}

}  // namespace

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
    if (err) *err = "8桁を超える数値があるためKIEファイルに保存できません.";
    return false;
  }
  *bytes = std::move(out);
  return true;
}

bool loadKie(std::string_view bytes, BondGraphModel* model, std::string* err) {
  auto loaded = std::make_unique<BondGraphModel>();
  KieReader reader(bytes);
  std::string why;
  if (!readModel(reader, *loaded, &why)) {
    if (why.empty()) why = reader.error();
    if (err) *err = "KIEファイルを読み込めません: " + why;
    return false;
  }
  if (!checkConsistency(*loaded, &why)) {
    if (err) *err = "KIEファイルを読み込めません: " + why;
    return false;
  }
  for (int j = 0; j < loaded->bondCount; ++j) loaded->rebuildHitArea(j);
  loaded->outFileName = model->outFileName;
  loaded->autoTimeStep = model->autoTimeStep;
  loaded->stiffSolver = model->stiffSolver;
  loaded->lowestDeleted = model->lowestDeleted;
  *model = *loaded;
  return true;
}

bool saveKieFile(const BondGraphModel& model, FileAccess& files, const std::string& name,
                 std::string* err) {
  std::string bytes;
  if (!saveKie(model, &bytes, err)) return false;
  if (!files.writeFile(name, bytes)) {
    if (err) *err = "ファイル " + name + " に書き込めません (" + files.lastReason() + ").";
    return false;
  }
  return true;
}

bool loadKieFile(FileAccess& files, const std::string& name, BondGraphModel* model,
                 std::string* err) {
  std::string bytes;
  if (!files.readFile(name, &bytes)) {
    if (err) *err = "ファイル " + name + " を読めません.";
    return false;
  }
  return loadKie(bytes, model, err);
}
