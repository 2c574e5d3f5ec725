// Markup to LaTeX.
#include "latex_export.h"

#include <cctype>

#include "equation_renderer.h"

namespace {

// A letter with what the markup puts on it: subscript text, power text and derivative order.
struct Atom {
  std::string base;
  std::string subscript;
  std::string power;
  // The sum of the digits that follow "#".
  int order = 0;
  // Whether a "#" can attach its derivative order to this atom.
  bool variable = false;
};

// One piece of the output: a letter atom, or literal LaTeX when `literal` is set.
struct Piece {
  // Consecutive literal pieces are merged into one by convert().
  bool literal = false;
  std::string text;
  Atom atom;
};

// Indexed by derivative order minus one.
const char* const kDotCommands[] = {"\\dot", "\\ddot", "\\dddot", "\\ddddot"};

std::string render(const Atom& a) {
  std::string out = a.base;
  if (a.order >= 1 && a.order <= 4) {
    // Dots stand over a dotless i or j; over "i" they would join its own dot.
    const std::string dotted = a.base == "i" ? "\\imath" : a.base == "j" ? "\\jmath" : a.base;
    out = std::string(kDotCommands[a.order - 1]) + "{" + dotted + "}";
  }
  if (!a.subscript.empty()) out += "_{" + a.subscript + "}";
  // Orders above 4 become a parenthesised superscript after the subscript; a power then goes into
  // a fresh "{}^{...}" group, because LaTeX rejects two superscripts on one base. For example, e
  // with order 5 and power 2 gives "e^{(5)}{}^{2}".
  if (a.order > 4) out += "^{(" + std::to_string(a.order) + ")}";
  if (!a.power.empty()) out += (a.order > 4 ? "{}^{" : "^{") + a.power + "}";
  return out;
}

// A plain character as LaTeX text: specials escaped, other bytes outside printable ASCII dropped.
std::string plain(char c) {
  switch (c) {
    case '#':
    case '$':
    case '%':
    case '&':
    case '_':
    case '{':
    case '}':
      return std::string("\\") + c;
    case '~':
      return "\\sim ";
    case '^':
      return "\\hat{}";
    case '\\':
      return "\\backslash ";
    default:
      break;
  }
  unsigned char u = static_cast<unsigned char>(c);
  // Control bytes and bytes above 0x7e are dropped.
  if (u < 0x20 || u > 0x7e) return "";
  return std::string(1, c);
}

// The LaTeX of a glyph character that is not a letter.
const char* symbol(char c) {
  switch (c) {
    case '$':
      return "\\int ";
    case 'd':
      return "\\,dt";
    case 't':
      return "(t)";
    case '=':
      return "=";
    case '+':
      return "+";
    case '-':
      return "-";
    case '*':
      return "\\ast ";
    case '/':
      return "/";
    case '(':
      return "(";
    case ')':
      return ")";
    case '@':
      // "@" and "!" stand for the digits 0 and 1.
      return "0";
    case '!':
      return "1";
    default:
      return nullptr;
  }
}

// The letters: the glyph's letters, and whether dots can stand over them.
bool letter(char c, std::string* base, bool* variable) {
  // These are the same letters that the glyph table marks as variables and as parameters.
  static constexpr std::string_view kVariables = "efxivEXFVI";
  static constexpr std::string_view kParameters = "CLRmK";
  if (kVariables.find(c) != std::string_view::npos) {
    *base = std::string(1, c);
    *variable = true;
  } else if (kParameters.find(c) != std::string_view::npos) {
    *base = std::string(1, c);
    *variable = false;
  } else if (c == 'T' || c == 'G') {
    *base = c == 'T' ? "\\mathit{TF}" : "\\mathit{GY}";
    *variable = false;
  } else {
    return false;
  }
  return true;
}

// Returns the text from `start` up to the first "}" or the end of the string; nesting is not
// counted, and a start past the end gives an empty view.
std::string_view braced(std::string_view s, size_t start) {
  if (start >= s.size()) return {};
  std::string_view rest = s.substr(start);
  return rest.substr(0, rest.find('}'));
}

std::string convert(std::string_view s, int nesting) {
  enum class Mode { None, Subscript, Power, Derivative };
  std::vector<Piece> pieces;
  Mode mode = Mode::None;
  long lastAtom = -1;
  long lastVariable = -1;
  auto literal = [&](const std::string& text) {
    if (!pieces.empty() && pieces.back().literal) {
      pieces.back().text += text;
    } else {
      pieces.push_back(Piece{true, text, {}});
    }
  };
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    std::string base;
    bool variable = false;
    if (c == '%') {
      // The layout is "%{num}{den}": num starts two characters after "%", and den starts two
      // characters after num ends. The step below skips "%", the four braces and both texts, so
      // "%{R1}{L2}" advances by 5+2+2=9.
      std::string_view num = braced(s, i + 2);
      std::string_view den = braced(s, i + 4 + num.size());
      // Recursion stops at kMaxFractionNesting; deeper fractions become an empty \frac.
      if (nesting < kMaxFractionNesting) {
        literal("\\frac{" + convert(num, nesting + 1) + "}{" + convert(den, nesting + 1) + "}");
      } else {
        literal("\\frac{}{}");
      }
      // After a fraction, plain characters are literal text and no longer belong to any subscript.
      mode = Mode::None;
      i += 5 + num.size() + den.size();
      continue;
    }
    if (letter(c, &base, &variable)) {
      pieces.push_back(Piece{false, "", Atom{base, "", "", 0, variable}});
      lastAtom = static_cast<long>(pieces.size()) - 1;
      if (variable) lastVariable = lastAtom;
      // Plain characters that follow, up to a space or the next glyph character, form this
      // letter's subscript.
      mode = Mode::Subscript;
    } else if (const char* sym = symbol(c)) {
      literal(sym);
      mode = Mode::None;
    } else if (c == '^') {
      if (lastAtom < 0) {
        // A "^" that comes before any letter attaches to an empty group "{}".
        pieces.push_back(Piece{false, "", Atom{"{}", "", "", 0, false}});
        lastAtom = static_cast<long>(pieces.size()) - 1;
      }
      mode = Mode::Power;
    } else if (c == '#') {
      if (lastVariable < 0) {
        // Likewise, a "#" that comes before any variable gets an empty variable atom to carry the
        // order.
        pieces.push_back(Piece{false, "", Atom{"{}", "", "", 0, true}});
        lastAtom = lastVariable = static_cast<long>(pieces.size()) - 1;
      }
      mode = Mode::Derivative;
    } else if (c == ' ' && mode != Mode::Derivative) {
      mode = Mode::None;
    } else if (mode == Mode::Derivative) {
      int& order = pieces[lastVariable].atom.order;
      // The digits are added rather than read as a decimal number: "#12" gives order 3. Adding
      // stops once the order reaches 1000.
      if (std::isdigit(static_cast<unsigned char>(c)) && order < 1000) order += c - '0';
    } else if (mode == Mode::Power) {
      pieces[lastAtom].atom.power += plain(c);
    } else if (mode == Mode::Subscript && lastAtom == static_cast<long>(pieces.size()) - 1) {
      pieces[lastAtom].atom.subscript += plain(c);
    } else {
      literal(plain(c));
    }
    ++i;
  }
  std::string out;
  // Atoms are rendered only at the end, because an order or a power may still be added after later
  // characters.
  for (const Piece& p : pieces) out += p.literal ? p.text : render(p.atom);
  return out;
}

}  // namespace

std::string markupToLatex(std::string_view markup) { return convert(markup, 0); }

std::string latexEquations(const std::vector<std::string>& displayStrings) {
  std::string out;
  for (const std::string& s : displayStrings) {
    // Uses the same filter as layoutEquations, so the export holds exactly the strings that are
    // drawn.
    if (s.empty() || s.find('D') != std::string::npos) continue;
    out += "\\[ " + markupToLatex(s) + " \\]\n";
  }
  return out;
}

// amsmath provides the \dddot and \ddddot commands that render() can emit.
std::string latexDocument(const std::vector<std::string>& displayStrings) {
  return "\\documentclass{article}\n"
         "\\usepackage{amsmath}\n"
         "\\begin{document}\n" +
         latexEquations(displayStrings) + "\\end{document}\n";
}
