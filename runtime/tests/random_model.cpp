/*
 * Builds a random bond-graph model from a seed and writes it out twice, once with C definition
 * lines and once with Fortran ones. Builder first draws a time, an impedance and an amplitude
 * scale, then lays a chain of 1 to 4 junctions. It hangs a source, storage elements and resistors
 * on the junctions and joins neighbours by a bond, a transformer or a gyrator, recording bonds and
 * state labels as it goes. build() then turns that state into the bond section, output list,
 * per-element blocks and a tail with times and initial states.
 */
#include "random_model.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

// Written as a "PA:" line in its element's block, the name padded to 7 columns.
struct Parameter {
  std::string name;
  double value;
};

// One element's line in the bond section and its definition block in both languages.
struct Element {
  std::string kind;  // "SE", "SF", "RE", "CI", "II", "TF", "GY"
  // Counted per kind from 1 by add, so the third resistor is "RE3" whatever else was added in
  // between.
  int number = 0;
  std::vector<int> bonds;
  std::vector<Parameter> parameters;
  // The same definition in each language; Fortran lines start in column 7, and a continuation line
  // has "1" in column 6.
  std::vector<std::string> cLines, fortranLines;
};

struct Junction {
  bool one = false;        // 1-junction (common flow), else 0-junction
  std::vector<int> bonds;  // signed: negative for a bond whose power flows in
};

// "%.6E" turns 1.5 into "1.500000E+00"; a three-digit exponent makes the text one character
// longer.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6E", v);
  return text;
}

// Never truncates: a text longer than width comes back whole and pushes later fields right.
std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A bond-section line: kind, name field of 4, then the bond fields (all but the last padded).
std::string bondLine(const std::string& kind, const std::string& name,
                     const std::vector<int>& bonds) {
  // bondLine("TF", "1", {1, 2}) gives "TF1    1     2": the name field "1   ", then " 1" padded to
  // 6 and the last field " 2" unpadded.
  std::string line = kind + padded(name, 4);
  for (size_t i = 0; i < bonds.size(); ++i) {
    std::string field = std::to_string(bonds[i]);
    line += " " + (i + 1 < bonds.size() ? padded(field, 5) : field);
  }
  return line + "\n";
}

class Builder {
 public:
  explicit Builder(std::uint64_t seed) : rng_(seed) {}

  RandomModel build();

 private:
  double uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng_);
  }
  // Draws the exponent uniformly, so every decade between low and high is equally likely;
  // logUniform(1e-9, 1e3) spans twelve decades.
  double logUniform(double low, double high) {
    return std::exp(uniform(std::log(low), std::log(high)));
  }
  bool chance(double p) { return uniform(0, 1) < p; }
  // Returns 0 .. count - 1; count must be at least 1.
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }

  // A parameter name unique in the model and no prefix of another: two letters and two digits.
  std::string name(const char* prefix, int element) {
    // This builder gives out at most 23 serials (4 junctions of at most 5 each, plus 3 links), so
    // element % 100 never wraps here; serial 7 with "Cc" gives "Cc07".
    char text[8];
    std::snprintf(text, sizeof text, "%s%02d", prefix, element % 100);
    return text;
  }

  // The returned reference points into elements_, so callers finish filling it before adding
  // another element.
  Element& add(const std::string& kind, std::vector<int> bonds) {
    Element e;
    e.kind = kind;
    e.number = ++count_[kind];
    e.bonds = std::move(bonds);
    elements_.push_back(e);
    return elements_.back();
  }
  // Bonds are numbered from 1 in the order they are made, across junctions and elements.
  int newBond() { return ++bonds_; }

  // Elements hung on junction j by a new bond whose power flows from the junction into them.
  void attach(int j, const std::string& kind);
  void source(int j);
  void link(int from, int to, const std::string& through);

  std::mt19937_64 rng_;
  // Set by build before any element is made; every parameter and initial value is drawn relative
  // to these so the model keeps one consistent scale.
  double time_ = 1, impedance_ = 1, amplitude_ = 1;
  int bonds_ = 0, serial_ = 0;
  std::vector<Junction> junctions_;
  std::vector<Element> elements_;
  // In creation order, which fixes both the first output columns and the order of the
  // initial-state lines.
  std::vector<std::pair<std::string, int>> states_;  // "DP" or "MN", bond
  std::vector<int> resistorBonds_, sourceBonds_, linkBonds_;
  std::map<std::string, int> count_;
};

void Builder::attach(int j, const std::string& kind) {
  int b = newBond();
  junctions_[j].bonds.push_back(b);
  Element& e = add(kind, {b});
  // One serial across all kinds, so parameter names differ even between elements of different
  // kinds.
  int id = ++serial_;
  // Charge scale is flow times time (flow being amplitude over impedance), momentum scale is
  // effort times time.
  const double q = time_ / impedance_ * amplitude_, p = time_ * amplitude_;
  if (kind == "CI") {
    std::string c = name("Cc", id);
    e.parameters.push_back({c, time_ / impedance_ * uniform(0.3, 3)});
    if (chance(0.4)) {
      std::string k = name("Cq", id);
      // The second parameter sets where the quadratic factor takes over, drawn 1 to 5 times the
      // charge scale.
      e.parameters.push_back({k, q * uniform(1, 5)});
      e.cLines = {"C=Z/" + c + "*(1.0+(Z/" + k + ")*(Z/" + k + "));"};
      e.fortranLines = {"      C=Z/" + c + "*(1.0D0+(Z/" + k + ")**2)"};
    } else {
      e.cLines = {"C=Z/" + c + ";"};
      e.fortranLines = {"      C=Z/" + c};
    }
    states_.push_back({"DP", b});
  } else if (kind == "II") {
    std::string l = name("Li", id);
    e.parameters.push_back({l, time_ * impedance_ * uniform(0.3, 3)});
    if (chance(0.4)) {
      std::string k = name("Lp", id);
      e.parameters.push_back({k, p * uniform(1, 5)});
      e.cLines = {"L=Z/" + l + "*(1.0+(Z/" + k + ")*(Z/" + k + "));"};
      e.fortranLines = {"      L=Z/" + l + "*(1.0D0+(Z/" + k + ")**2)"};
    } else {
      e.cLines = {"L=Z/" + l + ";"};
      e.fortranLines = {"      L=Z/" + l};
    }
    states_.push_back({"MN", b});
  } else {  // "RE": J = 0 gives the effort from the flow, otherwise the flow from the effort
    std::string r = name("Rr", id);
    e.parameters.push_back({r, impedance_ * uniform(0.3, 3)});
    if (chance(0.5)) {
      std::string c = name("Rc", id);
      e.parameters.push_back({c, amplitude_ / impedance_ * uniform(1, 5)});
      // The two forms are inverses: from e = r c sinh(f / c) follows f = c asinh(e / (r c)), so
      // either causality gives the same curve.
      e.cLines = {"if(J==0) R=" + r + "*" + c + "*sinh(Z/" + c + ");",
                  "if(J!=0) R=" + c + "*asinh(Z/(" + r + "*" + c + "));"};
      // fkirn gives the element's own name only to the first R of a line: one assignment.
      e.fortranLines = {"      R=MERGE(" + r + "*" + c + "*SINH(Z/" + c + ")",
                        "     1  ," + c + "*ASINH(Z/(" + r + "*" + c + ")),J.EQ.0)"};
    } else {
      e.cLines = {"if(J==0) R=Z*" + r + ";", "if(J!=0) R=Z/" + r + ";"};
      // J = 0 gives Z*r, J = 1 gives Z/r, the same pair as the two C lines.
      e.fortranLines = {"      R=Z*" + r + "**(1-2*J)"};
    }
    resistorBonds_.push_back(b);
  }
}

// An effort source on a 1-junction, a flow source on a 0-junction: smooth functions of T.
void Builder::source(int j) {
  int b = newBond();
  // Negative in the junction's list: power flows out of the source into the junction.
  junctions_[j].bonds.push_back(-b);
  bool effort = junctions_[j].one;
  Element& e = add(effort ? "SE" : "SF", {b});
  int id = ++serial_;
  std::string a = name("Sa", id), w = name("Sw", id), d = name("Sd", id);
  // An effort source draws around the amplitude, a flow source around amplitude over impedance.
  double level = effort ? amplitude_ : amplitude_ / impedance_;
  e.parameters = {
      {a, level * uniform(0.5, 2)}, {w, uniform(0.2, 3) / time_}, {d, level * uniform(-1, 1)}};
  std::string letter = effort ? "E" : "F";
  if (chance(0.5)) {
    e.cLines = {letter + "=" + a + "*sin(" + w + "*T)+" + d + ";"};
    e.fortranLines = {"      " + letter + "=" + a + "*SIN(" + w + "*T)+" + d};
  } else {
    e.cLines = {letter + "=" + a + "*(1.0-exp(-" + w + "*T))+" + d + "*cos(" + w + "*T);"};
    e.fortranLines = {"      " + letter + "=" + a + "*(1.0D0-EXP(-" + w + "*T))",
                      "     1  +" + d + "*COS(" + w + "*T)"};
  }
  sourceBonds_.push_back(b);
}

// Junction `from` to junction `to` by a bond, or through a transformer or a gyrator.
void Builder::link(int from, int to, const std::string& through) {
  // Both bonds of a transformer or gyrator go into linkBonds_, so either side can be picked for
  // the effort output.
  int b = newBond();
  junctions_[from].bonds.push_back(b);
  linkBonds_.push_back(b);
  if (through.empty()) {
    junctions_[to].bonds.push_back(-b);
    return;
  }
  int b2 = newBond();
  junctions_[to].bonds.push_back(-b2);
  linkBonds_.push_back(b2);
  Element& e = add(through, {b, b2});
  int id = ++serial_;
  if (through == "TF") {
    std::string n = name("Tn", id);
    e.parameters.push_back({n, uniform(0.5, 2)});
    if (chance(0.4)) {
      std::string w = name("Tw", id);
      e.parameters.push_back({w, uniform(0.2, 2) / time_});
      e.cLines = {"TF=" + n + "*(1.0+0.3*sin(" + w + "*T));"};
      e.fortranLines = {"      TF=" + n + "*(1.0D0+0.3D0*SIN(" + w + "*T))"};
    } else {
      e.cLines = {"TF=" + n + ";"};
      e.fortranLines = {"      TF=" + n};
    }
  } else {
    std::string g = name("Gr", id);
    e.parameters.push_back({g, impedance_ * uniform(0.5, 2)});
    e.cLines = {"GY=" + g + ";"};
    e.fortranLines = {"      GY=" + g};
  }
}

RandomModel Builder::build() {
  time_ = logUniform(1e-9, 1e3);
  impedance_ = logUniform(1e-6, 1e6);
  amplitude_ = logUniform(1e-6, 1e6);

  // The chain: each junction's own storage element fixes its flow (1) or effort (0).
  int count = 1 + pick(4);
  bool one = chance(0.5);
  std::vector<std::string> through;
  for (int j = 0; j < count; ++j) {
    junctions_.push_back({one, {}});
    std::string t = j + 1 < count ? std::vector<std::string>{"", "TF", "GY"}[pick(3)] : "";
    through.push_back(t);
    // A gyrator joins junctions of the same kind; a plain bond or a transformer flips it. With one
    // = true and through GY, TF, the kinds are OJ, OJ, ZJ.
    if (t != "GY") one = !one;
  }
  for (int j = 0; j < count; ++j) {
    // Junction 0 always gets a source, so sourceBonds_ is never empty when the power output is
    // picked below.
    if (j == 0 || chance(0.2)) source(j);
    attach(j, junctions_[j].one ? "II" : "CI");
    for (int r = pick(3); r > 0; --r) attach(j, "RE");
    // Sometimes a second storage element of the other kind, which gives this junction two states.
    if (chance(0.3)) attach(j, junctions_[j].one ? "CI" : "II");
    if (j + 1 < count) link(j, j + 1, through[j]);
  }

  // Outputs: every state, then efforts, flows, powers and energies of some other bonds.
  std::vector<std::string> outputs;
  for (const auto& [label, bond] : states_) outputs.push_back(label + std::to_string(bond));
  auto some = [&](const std::vector<int>& bonds) {
    return bonds[pick(static_cast<int>(bonds.size()))];
  };
  if (!linkBonds_.empty()) outputs.push_back("EF" + std::to_string(some(linkBonds_)));
  if (!resistorBonds_.empty()) {
    outputs.push_back("FL" + std::to_string(some(resistorBonds_)));
    outputs.push_back("EN" + std::to_string(some(resistorBonds_)));
    outputs.push_back("DP" + std::to_string(some(resistorBonds_)));
  }
  outputs.push_back("PW" + std::to_string(some(sourceBonds_)));

  RandomModel model;
  model.timeScale = time_;
  // The end lies 2 to 10 time scales out; with 40 output times and end 4, a factor 0.1 makes the
  // first step 0.01.
  model.end = time_ * uniform(2, 10);
  model.outputs = static_cast<int>(outputs.size());
  const int times = 40;
  double firstStep = model.end / times * logUniform(0.01, 1);

  std::string bonds = "BOND SYMBOL EXPR OUT DEFIN PARM INIT\n";
  for (const Element& e : elements_) bonds += bondLine(e.kind, std::to_string(e.number), e.bonds);
  for (const Junction& j : junctions_) bonds += bondLine(j.one ? "OJ" : "ZJ", "", j.bonds);
  bonds += "/\n";
  // Output name padded to 6 and then repeated, e.g. "BC: DP2   DP2".
  for (const std::string& o : outputs) bonds += "BC: " + padded(o, 6) + o + "\n";
  bonds += "/\n";

  // Start time zero, end time, first step and the number of output times, each in its fixed-width
  // field.
  std::string tail = "/\n " + padded("0.00000E+00", 19) + padded(number(model.end), 19) +
                     padded(number(firstStep), 16) + std::to_string(times) + "\n";
  for (const auto& [label, bond] : states_) {
    double scale = label == "DP" ? time_ / impedance_ * amplitude_ : time_ * amplitude_;
    // Half the states start at zero, the rest within one scale of zero on either side.
    double value = chance(0.5) ? 0 : scale * uniform(-1, 1);
    tail += padded(label + std::to_string(bond), 7) + number(value) + "\n";
  }
  tail += "/\n";

  // Both texts share the bond section, the "PA:" lines and the tail; only the definition lines
  // before each "EOD" differ.
  model.cText = bonds;
  model.fortranText = bonds;
  for (const Element& e : elements_) {
    std::string head = e.kind + std::to_string(e.number) + "\n";
    std::string parameters;
    for (const Parameter& p : e.parameters)
      parameters += "PA: " + padded(p.name, 7) + number(p.value) + "\n";
    model.cText += head + parameters;
    model.fortranText += head + parameters;
    for (const std::string& line : e.cLines) model.cText += line + "\n";
    for (const std::string& line : e.fortranLines) model.fortranText += line + "\n";
    model.cText += "EOD\n";
    model.fortranText += "EOD\n";
  }
  model.cText += tail;
  model.fortranText += tail;
  return model;
}

}  // namespace

// A fresh Builder for each call, so no state carries over from one model to the next.
RandomModel makeRandomModel(std::uint64_t seed) { return Builder(seed).build(); }
