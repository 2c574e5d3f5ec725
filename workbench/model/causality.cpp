// Sequential causality assignment on the drawn bond graph.
#include "causality.h"

#include <algorithm>
#include <deque>

#include "model_texts.h"

namespace {

/// Where the assignment of a bond came from.
struct Cause {
  int bond = -1;      ///< the bond whose stroke forced this one, -1 for a choice
  int origin = -1;    ///< the element whose choice started the chain
  bool kept = false;  ///< the chain starts at a kept stroke
};

class Assigner {
 public:
  explicit Assigner(const BondGraphModel& m)
      : m_(m),
        state_(m.bondCount, -1),
        cause_(m.bondCount),
        bondsOf_(m.elementCount),
        reported_(m.elementCount, false) {
    for (int j = 0; j < m.bondCount; ++j) {
      bondsOf_[m.bonds[j].tail].push_back(j);
      bondsOf_[m.bonds[j].head].push_back(j);
    }
  }

  CausalityResult run(CausalityMode mode, const std::vector<int>& kept) {
    checkShapes();
    if (mode == CausalityMode::Complete) {
      for (int j : kept) {
        if (j < 0 || j >= m_.bondCount || state_[j] != -1) continue;
        state_[j] = m_.bonds[j].strokeAtHead ? 1 : 0;
        cause_[j] = {-1, -1, true};
        queue_.push_back(j);
      }
      propagate();
      commitPending();
    }
    // Sources: their causality is fixed, so whatever it forces is forced.
    for (int i = 0; i < m_.elementCount; ++i) {
      const ElementKind k = m_.elements[i].kind;
      if ((k != ElementKind::SE && k != ElementKind::SF) || bondsOf_[i].size() != 1) continue;
      const int j = bondsOf_[i][0];
      if (!set(j, i, k == ElementKind::SF, {-1, i, false})) {
        const CausalityFinding f = cause_[j].kept ? CausalityFinding::KeptStrokeConflict
                                                  : CausalityFinding::SourceConflict;
        issue(f, i, chain(j), cause_[j].origin);
      }
      propagate();
      commitPending();
    }
    // The choices left: storage elements (integral first), resistors (the drawn stroke first),
    // then bonds reached by nothing (junction structures without elements). A search through
    // them finds a consistent assignment whenever one exists; the greedy pass below only
    // names the conflicts when none does.
    for (int i = 0; i < m_.elementCount; ++i) {
      const ElementKind k = m_.elements[i].kind;
      if ((k == ElementKind::C || k == ElementKind::I) && bondsOf_[i].size() == 1) {
        choices_.push_back({bondsOf_[i][0], i, k == ElementKind::I});
      }
    }
    for (int i = 0; i < m_.elementCount; ++i) {
      if (m_.elements[i].kind == ElementKind::R && bondsOf_[i].size() == 1) {
        choices_.push_back({bondsOf_[i][0], i, strokeAtInModel(bondsOf_[i][0], i)});
      }
    }
    bondChoicesFrom_ = choices_.size();
    for (int j = 0; j < m_.bondCount; ++j) {
      choices_.push_back({j, m_.bonds[j].tail, strokeAtInModel(j, m_.bonds[j].tail)});
    }
    const std::vector<int> state = state_;
    const std::vector<Cause> cause = cause_;
    if (search(0)) {
      reportChoices();
    } else {
      state_ = state;
      cause_ = cause;
      greedy();
    }
    CausalityResult r;
    r.strokeAtHead.resize(m_.bondCount);
    for (int j = 0; j < m_.bondCount; ++j) r.strokeAtHead[j] = state_[j] == 1;
    r.issues = std::move(issues_);
    return r;
  }

 private:
  /// An open bond to decide: the stroke at `element`'s end (`preferAt`) or away from it.
  struct Choice {
    int bond;
    int element;
    bool preferAt;
  };
  /// A choice as the search made it, for the report.
  struct Made {
    std::size_t choice;
    bool preferred;
    std::vector<int> wave;                ///< the bonds the choice decided
    std::vector<CausalityIssue> blocked;  ///< why the preferred stroke failed
  };
  static constexpr long kSearchLimit = 200000;

  /// Decide choices k.. depth first, the preferred stroke first; on success path_ holds the
  /// choices made. Gives up (false) after kSearchLimit choices.
  bool search(std::size_t k) {
    while (k < choices_.size() && state_[choices_[k].bond] != -1) ++k;
    if (k == choices_.size()) return true;
    if (++steps_ > kSearchLimit) return false;
    const Choice& c = choices_[k];
    const std::vector<int> state = state_;
    const std::vector<Cause> cause = cause_;
    std::vector<CausalityIssue> blocked;
    for (bool preferred : {true, false}) {
      pending_.clear();
      wave_.clear();
      set(c.bond, c.element, preferred ? c.preferAt : !c.preferAt, {-1, c.element, false});
      propagate();
      if (pending_.empty()) {
        path_.push_back({k, preferred, wave_, blocked});
        if (search(k + 1)) return true;
        path_.pop_back();
      } else if (preferred) {
        blocked = pending_;
      }
      state_ = state;
      cause_ = cause;
    }
    return false;
  }

  /// The findings of a consistent assignment: storage elements in derivative causality and
  /// the resistors whose choice the junctions left open.
  void reportChoices() {
    for (int i = 0; i < m_.elementCount; ++i) {
      const ElementKind k = m_.elements[i].kind;
      if ((k != ElementKind::C && k != ElementKind::I) || bondsOf_[i].size() != 1) continue;
      const int j = bondsOf_[i][0];
      if (strokeAt(j, i) == (k == ElementKind::I)) continue;
      const Made* made = madeFor(i);
      if (made && !made->blocked.empty()) {
        // Integral causality would have broken the element the first conflict names.
        std::vector<int> bonds{j};
        for (int b : made->blocked.front().bonds) {
          if (b != j) bonds.push_back(b);
        }
        issue(CausalityFinding::DerivativeStorage, i, bonds, made->blocked.front().element);
      } else {
        issue(CausalityFinding::DerivativeStorage, i, chain(j), cause_[j].origin);
      }
    }
    for (const Made& made : path_) {
      const Choice& c = choices_[made.choice];
      // A resistor left open, or a bond that neither sources nor storage elements reach (a
      // loop of junctions): the translator could not solve its variables one by one.
      const bool junctionLoop = made.choice >= bondChoicesFrom_;
      if (!junctionLoop && m_.elements[c.element].kind != ElementKind::R) continue;
      std::vector<int> loop = made.wave;
      std::sort(loop.begin(), loop.end());
      issue(CausalityFinding::AlgebraicLoop, c.element, loop);
    }
  }
  const Made* madeFor(int element) const {
    for (const Made& made : path_) {
      if (choices_[made.choice].element == element) return &made;
    }
    return nullptr;
  }

  /// No consistent assignment exists: decide each choice in turn, the preferred stroke
  /// unless it conflicts, and report the conflicts that remain.
  void greedy() {
    for (const Choice& c : choices_) {
      if (state_[c.bond] != -1) continue;
      if (!choose(c.bond, c.element, c.preferAt) && !choose(c.bond, c.element, !c.preferAt)) {
        force(c.bond, c.element, c.preferAt);
      }
    }
  }

  bool strokeAt(int j, int element) const {
    const Bond& b = m_.bonds[j];
    return (state_[j] == 1 && b.head == element) || (state_[j] == 0 && b.tail == element);
  }
  bool strokeAtInModel(int j, int element) const {
    const Bond& b = m_.bonds[j];
    return b.strokeAtHead == (b.head == element);
  }

  /// Put the stroke of bond j at `element`'s end (atElement) or at the other end. Return false
  /// when the bond already has the other stroke.
  bool set(int j, int element, bool atElement, Cause cause) {
    const int value = atElement == (m_.bonds[j].head == element) ? 1 : 0;
    if (state_[j] != -1) return state_[j] == value;
    state_[j] = value;
    cause_[j] = cause;
    queue_.push_back(j);
    wave_.push_back(j);
    return true;
  }
  Cause forcedBy(int j) const { return {j, cause_[j].origin, cause_[j].kept}; }

  /// Try the stroke of open bond j at `element`'s end or away from it, with all it forces.
  /// Keep it and return true when nothing conflicts; otherwise undo it, leaving the
  /// conflicts found in pending_.
  bool choose(int j, int element, bool atElement) {
    const std::vector<int> state = state_;
    const std::vector<Cause> cause = cause_;
    pending_.clear();
    wave_.clear();
    set(j, element, atElement, {-1, element, false});
    propagate();
    if (pending_.empty()) return true;
    state_ = state;
    cause_ = cause;
    return false;
  }
  /// Make the choice even though it conflicts, and report the conflicts.
  void force(int j, int element, bool atElement) {
    pending_.clear();
    wave_.clear();
    set(j, element, atElement, {-1, element, false});
    propagate();
    commitPending();
  }
  void commitPending() {
    for (CausalityIssue& p : pending_) issue(p.finding, p.element, p.bonds, p.forcedBy);
    pending_.clear();
  }

  void propagate() {
    while (!queue_.empty()) {
      const int j = queue_.front();
      queue_.pop_front();
      constrain(m_.bonds[j].tail, j);
      constrain(m_.bonds[j].head, j);
    }
  }

  /// Apply the law of `element` after bond `trigger` at it got its stroke.
  void constrain(int element, int trigger) {
    const ElementKind k = m_.elements[element].kind;
    const std::vector<int>& bonds = bondsOf_[element];
    switch (k) {
      case ElementKind::SE:
      case ElementKind::SF:
        if (strokeAt(trigger, element) != (k == ElementKind::SF)) {
          conflict(conflictKind(bonds, CausalityFinding::SourceConflict), element, chain(trigger),
                   cause_[trigger].origin);
        }
        return;
      case ElementKind::ZeroJunction:
      case ElementKind::OneJunction: {
        // A 0-junction takes its effort from one bond (the stroke at its end), a 1-junction
        // its flow from one bond (the stroke away from it).
        const bool strongAt = k == ElementKind::ZeroJunction;
        std::vector<int> strong, open;
        for (int j : bonds) {
          if (state_[j] == -1)
            open.push_back(j);
          else if (strokeAt(j, element) == strongAt)
            strong.push_back(j);
        }
        if (strong.size() > 1) {
          conflict(conflictKind(bonds, CausalityFinding::JunctionConflict), element, strong);
        } else if (strong.size() == 1) {
          for (int j : open) set(j, element, !strongAt, forcedBy(trigger));
        } else if (open.size() == 1) {
          set(open[0], element, strongAt, forcedBy(trigger));
        } else if (open.empty()) {
          conflict(conflictKind(bonds, CausalityFinding::JunctionConflict), element, bonds);
        }
        return;
      }
      case ElementKind::TF:
      case ElementKind::GY: {
        if (bonds.size() != 2) return;
        const int other = bonds[0] == trigger ? bonds[1] : bonds[0];
        // A TF passes the effort through (one stroke at it), a GY turns it into a flow (both
        // strokes at it or neither).
        const bool want =
            k == ElementKind::TF ? !strokeAt(trigger, element) : strokeAt(trigger, element);
        if (!set(other, element, want, forcedBy(trigger))) {
          conflict(conflictKind(bonds, CausalityFinding::JunctionConflict), element, bonds);
        }
        return;
      }
      default:
        return;
    }
  }

  CausalityFinding conflictKind(const std::vector<int>& bonds, CausalityFinding plain) const {
    for (int j : bonds) {
      if (state_[j] != -1 && cause_[j].kept) return CausalityFinding::KeptStrokeConflict;
    }
    return plain;
  }

  /// Bond j, the bond that forced it, and so on back to the choice that started it.
  std::vector<int> chain(int j) const {
    std::vector<int> c;
    while (j != -1 && c.size() <= static_cast<std::size_t>(m_.bondCount)) {
      c.push_back(j);
      j = cause_[j].bond;
    }
    return c;
  }

  void checkShapes() {
    for (int i = 0; i < m_.elementCount; ++i) {
      const ElementKind k = m_.elements[i].kind;
      const std::size_t n = bondsOf_[i].size();
      if (n == 0 || ((k == ElementKind::TF || k == ElementKind::GY) && n != 2)) {
        issue(CausalityFinding::BadElement, i, bondsOf_[i]);
      }
    }
  }

  void conflict(CausalityFinding f, int element, std::vector<int> bonds, int forcedBy = -1) {
    pending_.push_back({f, element, std::move(bonds), forcedBy});
  }

  void issue(CausalityFinding f, int element, std::vector<int> bonds, int forcedBy = -1) {
    const bool conflict =
        f != CausalityFinding::DerivativeStorage && f != CausalityFinding::AlgebraicLoop;
    if (conflict && element >= 0) {
      if (reported_[element]) return;
      reported_[element] = true;
    }
    issues_.push_back({f, element, std::move(bonds), forcedBy});
  }

  const BondGraphModel& m_;
  std::vector<int> state_;  ///< -1 open, 0 stroke at the tail, 1 at the head
  std::vector<Cause> cause_;
  std::vector<std::vector<int>> bondsOf_;
  std::vector<bool> reported_;
  std::deque<int> queue_;
  std::vector<int> wave_;
  std::vector<CausalityIssue> issues_;
  std::vector<CausalityIssue> pending_;  ///< conflicts of the current propagation
  std::vector<Choice> choices_;
  std::vector<Made> path_;
  std::size_t bondChoicesFrom_ = 0;  ///< choices_ from here on are bonds, not elements
  long steps_ = 0;
};

/// An outcome text from the table with the element, the bonds and the element that forced them.
std::string fillPattern(const char* pattern, const std::string& element, const std::string& bonds,
                        const std::string& forcing = "") {
  return fillText(modelText(pattern), {element, bonds, forcing});
}

/// "C1", or "0 接合 (ボンド 2, 3, 4)" for a junction, which has no number of its own.
std::string elementName(const BondGraphModel& m, int i,
                        const std::vector<std::vector<int>>* bondsOf) {
  if (i < 0) return "";
  if (!isJunction(m.elements[i].kind)) return m.elementLabel(i);
  if (!bondsOf || (*bondsOf)[i].empty())
    return fillText(modelText(kJunctionName), {m.elementLabel(i)});
  std::string bonds;
  const std::vector<int>& b = (*bondsOf)[i];
  for (std::size_t k = 0; k < b.size(); ++k) bonds += (k ? ", " : "") + std::to_string(b[k] + 1);
  return fillText(modelText(kJunctionNameWithBonds), {m.elementLabel(i), bonds});
}

std::string bondList(const std::vector<int>& bonds, const char* separator) {
  std::string s;
  for (std::size_t k = 0; k < bonds.size(); ++k) {
    if (k) s += separator;
    s += std::to_string(bonds[k] + 1);
  }
  return s;
}

}  // namespace

bool CausalityResult::hasConflict() const {
  return std::any_of(issues.begin(), issues.end(), [](const CausalityIssue& i) {
    return i.finding != CausalityFinding::DerivativeStorage &&
           i.finding != CausalityFinding::AlgebraicLoop;
  });
}

CausalityResult assignCausality(const BondGraphModel& model, CausalityMode mode,
                                const std::vector<int>& kept) {
  return Assigner(model).run(mode, kept);
}

bool applyCausality(BondGraphModel& model, const CausalityResult& result) {
  bool changed = false;
  for (int j = 0; j < model.bondCount && j < static_cast<int>(result.strokeAtHead.size()); ++j) {
    if (model.bonds[j].strokeAtHead == result.strokeAtHead[j]) continue;
    model.bonds[j].strokeAtHead = result.strokeAtHead[j];
    changed = true;
  }
  return changed;
}

std::string describeIssue(const BondGraphModel& m, const CausalityIssue& issue) {
  std::vector<std::vector<int>> bondsOf(m.elementCount);
  for (int j = 0; j < m.bondCount; ++j) {
    bondsOf[m.bonds[j].tail].push_back(j);
    bondsOf[m.bonds[j].head].push_back(j);
  }
  const std::string name = elementName(m, issue.element, &bondsOf);
  switch (issue.finding) {
    case CausalityFinding::DerivativeStorage:
      return fillPattern(kDerivativeText, name, bondList(issue.bonds, " ← "),
                         elementName(m, issue.forcedBy, &bondsOf));
    case CausalityFinding::AlgebraicLoop: {
      std::vector<int> rs;
      for (int j : issue.bonds) {
        for (int e : {m.bonds[j].tail, m.bonds[j].head}) {
          if (m.elements[e].kind == ElementKind::R &&
              std::find(rs.begin(), rs.end(), e) == rs.end()) {
            rs.push_back(e);
          }
        }
      }
      std::string names;
      for (int e : rs) names += (names.empty() ? "" : ", ") + m.elementLabel(e);
      if (names.empty()) return fillPattern(kJunctionLoopText, "", bondList(issue.bonds, ", "));
      return fillPattern(kLoopText, names, bondList(issue.bonds, ", "));
    }
    case CausalityFinding::JunctionConflict:
      return fillPattern(kJunctionConflictText, name, bondList(issue.bonds, ", "));
    case CausalityFinding::SourceConflict:
      return fillPattern(kSourceConflictText, name, bondList(issue.bonds, " ← "),
                         elementName(m, issue.forcedBy, &bondsOf));
    case CausalityFinding::KeptStrokeConflict:
      return fillPattern(kKeptConflictText, name, bondList(issue.bonds, ", "));
    case CausalityFinding::BadElement:
      return fillPattern(issue.bonds.empty() ? kNoBondText : kTwoBondsText, name, "");
  }
  return "";
}

std::string describeCausality(const BondGraphModel& model, const CausalityResult& result) {
  if (result.integralEverywhere()) return modelText(kIntegralText) + "\n";
  std::string out;
  for (const CausalityIssue& i : result.issues) out += describeIssue(model, i) + "\n";
  return out;
}
