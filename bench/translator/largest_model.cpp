// Generates the largest model description the translator's limits allow.
#include "largest_model.h"

#include <vector>

namespace kirn::bench {
namespace {

// Each subsystem takes ten consecutive bond numbers, so 40 subsystems use bonds 1 to 400.
constexpr int kSubsystems = 40;

// Only pads and never truncates, so a string of n characters or more comes back unchanged;
// pad("P7", 7) gives "P7" followed by five spaces.
std::string pad(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}

// A bond-section line: code, number padded to 5, bonds padded to 6 except the last.
std::string bondLine(const std::string& code, const std::string& number, std::vector<int> bonds,
                     std::vector<bool> into = {}) {
  // The number follows the code directly, and an empty number becomes five spaces; bondLine("SE",
  // "3", {21}) gives "SE3    21".
  std::string s = code + pad(number, 5);
  for (size_t i = 0; i < bonds.size(); ++i) {
    // A true flag in `into` puts "-" before that bond, and bonds beyond the flags count as false;
    // the 1-junction line {true} marks only its first bond.
    std::string b = (i < into.size() && into[i] ? "-" : "") + std::to_string(bonds[i]);
    s += i + 1 < bonds.size() ? pad(b, 6) : b;
  }
  return s + "\n";
}

// Writes the name twice; output("FL2") gives "BC: FL2   FL2".
std::string output(const std::string& variable) {
  return "BC: " + pad(variable, 6) + variable + "\n";
}

}  // namespace

std::string largestModel() {
  std::string bonds, outputs, blocks, inits;
  int block = 0;
  // `feedback` is the variable its feedback line reads (label and bond).
  auto addBlock = [&](const std::string& code, int n, const std::string& equation,
                      const std::string& feedback) {
    // Names cycle through P1 to P99: blocks 0 and 99 both get P1, so the 280 blocks share 99
    // parameters.
    std::string p = "P" + std::to_string(block % 99 + 1);
    blocks += code + std::to_string(n) + "\n";
    blocks += "PA: " + pad(p, 7) + pad("1.0", 16) + pad("-", 15) + pad("parameter", 20) + "\n";
    // Only the first 29 blocks get a reference line and only the first 99 a feedback line, which
    // gives the header's counts.
    if (block < 29) blocks += "RV: V" + std::to_string(block + 1) + "\n";
    if (block < 99)
      blocks += "FB: " + pad("f" + std::to_string(block + 1), 6) + " " + feedback + "\n";
    std::string body;
    // Every '#' becomes the block's parameter name; "L=Z/#;" in block 2 becomes "L=Z/P3;".
    for (char c : equation) body += c == '#' ? p : std::string(1, c);
    blocks += body + "\nEOD\n";
    ++block;
  };
  for (int k = 1; k <= kSubsystems; ++k) {
    // The ten bond numbers of subsystem k run from base+1 (a) to base+10 (m); for k = 2 the
    // capacitor's bond f is 15.
    int base = 10 * (k - 1);
    int a = base + 1, b = base + 2, c = base + 3, e = base + 4, f = base + 5, g = base + 6,
        h = base + 7, i = base + 8, j = base + 9, m = base + 10;
    std::string n = std::to_string(k);
    bool transformer = k % 2 == 1;
    std::string two = transformer ? "TF" : "GY";
    // Transformers and gyrators are numbered separately: k = 1 gives TF1 and k = 2 gives GY1, up
    // to TF20 and GY20.
    int twoIndex = (k + 1) / 2;
    bonds += bondLine("SE", n, {a});
    bonds += bondLine("OJ", "", {a, b, c, e, j}, {true});
    bonds += bondLine("II", n, {b});
    bonds += bondLine("RE", std::to_string(2 * k - 1), {c});
    bonds += bondLine("DE", n, {j});
    bonds += bondLine("ZJ", "", {e, f, g, i, m}, {true, false, false, true, true});
    bonds += bondLine("CI", n, {f});
    bonds += bondLine(two, std::to_string(twoIndex), {g, h});
    bonds += bondLine("RE", std::to_string(2 * k), {h});
    bonds += bondLine("SF", n, {i});
    bonds += bondLine("DF", n, {m});
    // Two outputs per subsystem plus EN only for the first 20 subsystems make the 100 outputs.
    outputs += output("FL" + std::to_string(b)) + output("EF" + std::to_string(f));
    if (k <= 20) outputs += output("EN" + std::to_string(c));
    inits += pad("MN" + std::to_string(b), 7) + "0.0000000E+00\n";
    inits += pad("DP" + std::to_string(f), 7) + "0.0000000E+00\n";
  }
  for (int k = 1; k <= kSubsystems; ++k) {
    // The capacitor's effort, C<k>(X[s]): a statement in every block but the capacitor's own,
    // which reads its charge instead (its function cannot call itself).
    std::string effort = "EF" + std::to_string(10 * (k - 1) + 5);
    addBlock("SE", k, "E=#;", effort);
    addBlock("SF", k, "F=#;", effort);
    addBlock("II", k, "L=Z/#;", effort);
    addBlock("CI", k, "C=Z/#;", "DP" + std::to_string(10 * (k - 1) + 5));
    // The two statements are joined by "\r\n", while the other block lines end in "\n".
    addBlock("RE", 2 * k - 1, "if(J==0) R=Z*#;\r\nif(J!=0) R=Z/#;", effort);
    addBlock("RE", 2 * k, "if(J==0) R=Z*#;\r\nif(J!=0) R=Z/#;", effort);
    addBlock(k % 2 ? "TF" : "GY", (k + 1) / 2, k % 2 ? "TF=#;" : "GY=#;", effort);
  }
  // The sections follow in this order: bonds, outputs, blocks, a fixed line of numbers with the
  // initial values, each closed by a "/" line.
  return "BOND SYMBOL EXPR OUT DEFIN PARM INIT\r\n" + bonds + "/\n" + outputs + "/\n" + blocks +
         "/\n" + " 0.00000E+00        1.00000E+00        1.00000E-05     1000\n" + inits + "/\n";
}

}  // namespace kirn::bench
