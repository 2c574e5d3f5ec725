// Calls outside the math library in a model's code; see foreign_calls.h.
#include "foreign_calls.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "experiment_code.h"
#include "integrator_copies.h"
#include "settings.h"

namespace {

// Names a C call may use without being reported. The float and long double forms are accepted
// through allowedInC.
const std::set<std::string, std::less<>> kCMath = {
    "acos", "asin", "atan", "atan2", "cos", "sin", "tan", "acosh", "asinh", "atanh", "cosh", "sinh",
    "tanh", "exp", "exp2", "expm1", "frexp", "ldexp", "log", "log10", "log1p", "log2", "logb",
    "ilogb", "modf", "scalbn", "scalbln", "cbrt", "fabs", "hypot", "pow", "sqrt", "erf", "erfc",
    "lgamma", "tgamma", "ceil", "floor", "nearbyint", "rint", "lrint", "llrint", "round", "lround",
    "llround", "trunc", "fmod", "remainder", "remquo", "copysign", "nan", "nextafter", "nexttoward",
    "fdim", "fmax", "fmin", "fma", "isnan", "isinf", "isfinite", "isnormal", "signbit",
    "fpclassify", "isgreater", "isgreaterequal", "isless", "islessequal", "islessgreater",
    "isunordered", "abs", "labs",
    // the integrator's own
    "DSIGN", "DE", "DF"};

// Words that a '(' may follow without being a call.
const std::set<std::string, std::less<>> kCKeywords = {
    "if", "while", "for", "switch", "return", "sizeof", "do", "else", "case"};

// Fortran names followed by '(' that are not reported: the intrinsics and the integrator's arrays.
const std::set<std::string, std::less<>> kFortranIntrinsics = {
    "ABS", "IABS", "DABS", "CABS", "SQRT", "DSQRT", "CSQRT", "EXP", "DEXP", "CEXP", "LOG", "ALOG",
    "DLOG", "CLOG", "LOG10", "ALOG10", "DLOG10", "SIN", "DSIN", "CSIN", "COS", "DCOS", "CCOS",
    "TAN", "DTAN", "ASIN", "DASIN", "ACOS", "DACOS", "ATAN", "DATAN", "ATAN2", "DATAN2", "SINH",
    "DSINH", "COSH", "DCOSH", "TANH", "DTANH", "ASINH", "ACOSH", "ATANH", "SIGN", "ISIGN", "DSIGN",
    "MAX", "MAX0", "MAX1", "AMAX0", "AMAX1", "DMAX1", "MIN", "MIN0", "MIN1", "AMIN0", "AMIN1",
    "DMIN1", "MOD", "AMOD", "DMOD", "MODULO", "INT", "IFIX", "IDINT", "NINT", "IDNINT", "AINT",
    "DINT", "ANINT", "DNINT", "REAL", "FLOAT", "SNGL", "DBLE", "DFLOAT", "CMPLX", "DCMPLX", "AIMAG",
    "CONJG", "DIM", "IDIM", "DDIM", "DPROD", "FLOOR", "CEILING", "HYPOT", "ERF", "ERFC", "GAMMA",
    "LOG_GAMMA", "BESSEL_J0", "BESSEL_J1", "BESSEL_Y0", "BESSEL_Y1", "HUGE", "TINY", "EPSILON",
    // the arrays shared with the integrator
    "PA", "X", "DX", "XX", "OP", "DE", "DF"};

// Statements that reach files or the system without looking like a call to an intrinsic.
const std::set<std::string, std::less<>> kFortranStatements = {
    "CALL",    "INCLUDE", "OPEN",      "CLOSE",   "READ",  "WRITE", "PRINT",
    "INQUIRE", "REWIND",  "BACKSPACE", "ENDFILE", "FLUSH", "PAUSE"};

// A statement that starts with one of these words declares. Its names followed by '(' are arrays,
// as in "DIMENSION A(10)", and later uses such as A(3) are not reported.
const std::set<std::string, std::less<>> kFortranDeclarations = {
    "DIMENSION", "REAL", "INTEGER", "DOUBLE", "LOGICAL", "COMPLEX", "CHARACTER", "COMMON"};

const std::set<std::string, std::less<>> kFortranKeywords = {"IF",   "ELSEIF", "WHILE",
                                                             "THEN", "CASE",   "SELECT"};

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// E1, F12, R3, C1, L2, TF1, GY4: the generated element functions.
bool isElementFunction(std::string_view name) {
  // Splits the name into leading upper-case letters and the rest. "R" alone and "R2a" are
  // rejected, "TF1" is accepted, and an empty name is rejected.
  std::size_t letters = 0;
  while (letters < name.size() && std::isupper(static_cast<unsigned char>(name[letters])))
    ++letters;
  const std::string_view head = name.substr(0, letters);
  if (letters == name.size() || !(head == "E" || head == "F" || head == "R" || head == "C" ||
                                  head == "L" || head == "TF" || head == "GY"))
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(letters), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool allowedInC(const std::string& name) {
  if (kCMath.count(name) || isElementFunction(name)) return true;
  // sinf, sinl: the float and long double forms
  if (name.size() > 1 && (name.back() == 'f' || name.back() == 'l'))
    return kCMath.count(std::string_view(name).substr(0, name.size() - 1)) != 0;
  return false;
}

// Does not pass a newline.
std::size_t skipBlanks(std::string_view code, std::size_t i) {
  while (i < code.size() && (code[i] == ' ' || code[i] == '\t' || code[i] == '\r')) ++i;
  return i;
}

// One pass over the text skipping comments and quoted texts. The names found are kept in a set, so
// the result is sorted and has no duplicates.
std::vector<std::string> cCalls(std::string_view code) {
  std::set<std::string> found;
  // True at the start and after each newline, and blanks leave it set, so "   #include" is still
  // seen as a preprocessor line.
  bool lineStart = true;
  for (std::size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (c == '\n') {
      lineStart = true;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#' && lineStart) {  // a preprocessor line: its word
      std::size_t j = skipBlanks(code, i + 1), k = j;
      while (k < code.size() && isIdentChar(code[k])) ++k;
      // "#include <stdio.h>" and "# include" both give "#include".
      found.insert("#" + std::string(code.substr(j, k - j)));
      i = k;
      continue;
    }
    lineStart = false;
    if (code.substr(i, 2) == "//") {
      // A "//" comment on the last line without a newline ends the scan.
      i = code.find('\n', i);
      if (i == std::string_view::npos) break;
      continue;
    }
    if (code.substr(i, 2) == "/*") {
      const std::size_t end = code.find("*/", i + 2);
      i = end == std::string_view::npos ? code.size() : end + 2;
      continue;
    }
    if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      while (j < code.size() && code[j] != c && code[j] != '\n') j += code[j] == '\\' ? 2 : 1;
      i = j + 1;
      continue;
    }
    if (isIdentStart(c)) {
      std::size_t j = i;
      while (j < code.size() && isIdentChar(code[j])) ++j;
      const std::string name(code.substr(i, j - i));
      const std::size_t next = skipBlanks(code, j);
      // The asm words are reported whether or not a '(' follows.
      if (name == "asm" || name == "__asm__" || name == "__asm")
        found.insert(name);
      else if (next < code.size() && code[next] == '(' && !kCKeywords.count(name) &&
               !allowedInC(name))
        found.insert(name);
      i = j;
      continue;
    }
    ++i;
  }
  return {found.begin(), found.end()};
}

std::string upper(std::string_view text) {
  std::string u(text);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

/// A Fortran statement's text without comments and quoted texts (quotes kept empty), upper case.
std::vector<std::string> fortranStatements(std::string_view code) {
  std::vector<std::string> statements;
  std::size_t from = 0;
  // The "<=" lets a last line without a newline, or empty code, still give a statement. Empty code
  // yields one empty statement.
  while (from <= code.size()) {
    std::size_t end = code.find('\n', from);
    if (end == std::string_view::npos) end = code.size();
    std::string_view line = code.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && (line[0] == 'C' || line[0] == 'c' || line[0] == '*' || line[0] == '!'))
      continue;
    std::string text;
    char quote = 0;
    for (char c : line) {
      if (quote) {
        if (c == quote) {
          quote = 0;
          text += c;
        }
      } else if (c == '!') {
        break;
      } else {
        if (c == '\'' || c == '"') quote = c;
        text += c;
      }
    }
    // a continuation line (a character in column 6) goes on the statement before
    const bool continued = text.size() > 5 && text.find_first_not_of(' ') == 5 && text[5] != '0' &&
                           !statements.empty();
    if (continued)
      statements.back() += " " + upper(text.substr(6));
    else
      for (std::size_t k = 0, s; k <= text.size(); k = s + 1) {  // ";" parts
        s = text.find(';', k);
        if (s == std::string::npos) s = text.size();
        statements.push_back(upper(text.substr(k, s - k)));
      }
    if (from > code.size()) break;
  }
  return statements;
}

std::vector<std::string> fortranCalls(std::string_view code) {
  // Two passes: the first collects every statement's words and the declared arrays, so an array
  // declared after its use is still not reported.
  const std::vector<std::string> statements = fortranStatements(code);
  // Names the code declares as arrays, and the words each statement holds.
  std::set<std::string, std::less<>> arrays;
  std::vector<std::vector<std::pair<std::string, bool>>> words;  // name, followed by '('
  for (const std::string& s : statements) {
    std::vector<std::pair<std::string, bool>> w;
    for (std::size_t i = 0; i < s.size();) {
      const char c = s[i];
      // Dotted words such as .GT. or .TRUE. are skipped whole. A lone '.' moves on by one
      // character.
      if (c == '.') {  // an operator or constant such as .GT. or .TRUE.
        std::size_t j = i + 1;
        while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
        i = j > i + 1 && j < s.size() && s[j] == '.' ? j + 1 : i + 1;
        continue;
      }
      // "1.5D-3" is consumed whole, so its D is not read as a name. In "2E" with no digits after
      // it, the E is left to be read as a word.
      if (std::isdigit(static_cast<unsigned char>(c))) {  // a number, its exponent too
        std::size_t j = i;
        while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
        if (j < s.size() && (s[j] == 'E' || s[j] == 'D')) {
          std::size_t k = j + 1;
          if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
          if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
            j = k;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
          }
        }
        i = j;
        continue;
      }
      if (!isIdentStart(c)) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < s.size() && isIdentChar(s[j])) ++j;
      const std::size_t next = skipBlanks(s, j);
      w.emplace_back(s.substr(i, j - i), next < s.size() && s[next] == '(');
      i = j;
    }
    // For example, "DOUBLE PRECISION X(3)" starts with DOUBLE, so X is recorded as an array.
    if (!w.empty() && kFortranDeclarations.count(w.front().first))
      for (const auto& [name, call] : w)
        if (call) arrays.insert(name);
    words.push_back(std::move(w));
  }
  std::set<std::string> found;
  for (const auto& w : words) {
    if (w.empty()) continue;
    const std::string& first = w.front().first;
    if (kFortranDeclarations.count(first)) continue;
    for (std::size_t k = 0; k < w.size(); ++k) {
      const auto& [name, call] = w[k];
      // a statement word: at the start, or after IF (...) / ELSE
      if (kFortranStatements.count(name)) {
        // "CALL SYSTEM('ls')" gives "CALL SYSTEM", and a CALL with no name after it gives "CALL".
        // The ++k keeps the called name from being judged again as a plain word.
        found.insert(name == "CALL" && k + 1 < w.size() ? "CALL " + w[k + 1].first : name);
        if (name == "CALL") ++k;
        continue;
      }
      // For example, "Y = FOO(X)" reports FOO, while SQRT(X), IF ( and R2( are not reported.
      if (call && !kFortranKeywords.count(name) && !kFortranIntrinsics.count(name) &&
          !arrays.count(name) && !isElementFunction(name))
        found.insert(name);
    }
  }
  return {found.begin(), found.end()};
}

}  // namespace

std::vector<std::string> foreignCalls(std::string_view code, CompilerType language) {
  // Any language other than Fortran is read as C.
  return language == CompilerType::Fortran ? fortranCalls(code) : cCalls(code);
}

// Each element's equation, plus its experiment code when that is used. Stored experiment code
// equal to what makeExperimentCode makes from the element's file is left out, so only text that
// differs from the generated code is checked.
std::string modelCode(const BondGraphModel& model, CompilerType language) {
  std::string code;
  for (int i = 0; i < model.elementCount; ++i) {
    const Element& e = model.elements[static_cast<std::size_t>(i)];
    code += e.equation.str();
    code += "\n";
    if (!e.expUsed) continue;
    std::string own, err;
    if (!makeExperimentCode(e.kind, language, e.expFile.view(), &own, &err) ||
        own != e.expCode.view()) {
      code += e.expCode.str();
      code += "\n";
    }
  }
  return code;
}

// A block is the lines after a "/" or after the last EOD, up to the next EOD. Its first line (the
// name) and its "PA:" lines are dropped, while "FB:" lines are kept.
std::string modelDescriptionCode(std::string_view kir) {
  // The definition blocks: an element's name, its "PA:" lines, its statements, then "EOD".
  std::string code;
  std::vector<std::string_view> block;
  std::size_t from = 0;
  while (from < kir.size()) {
    std::size_t end = kir.find('\n', from);
    if (end == std::string_view::npos) end = kir.size();
    std::string_view line = kir.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "/") {
      block.clear();
    } else if (line.substr(0, 3) == "EOD") {
      for (std::size_t k = 1; k < block.size(); ++k) {  // the element's name line first
        if (block[k].substr(0, 3) == "PA:") continue;
        code += block[k];
        code += "\n";
      }
      block.clear();
    } else {
      block.push_back(line);
    }
  }
  return code;
}

std::string callList(const std::vector<std::string>& calls) {
  std::string list;
  // {"a", "b"} gives "a, b", and an empty list gives "".
  for (const std::string& c : calls) list += (list.empty() ? "" : ", ") + c;
  return list;
}

std::string defaultTrustFile() {
  return userFile("XDG_CONFIG_HOME", ".config", "kirn/trusted-models");
}

std::string codeHash(std::string_view code, CompilerType language) {
  // The language name goes in front, so the same text under C and under Fortran hashes
  // differently.
  const std::string text =
      std::string(language == CompilerType::Fortran ? "Fortran\n" : "C\n") + std::string(code);
  // 16 zero-padded hex digits plus the terminator.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(integratorHash(text)));
  return hex;
}

bool isTrustedCode(FileAccess& files, const std::string& trustFile, const std::string& hash) {
  std::string list;
  // An empty path or an unreadable file means not trusted.
  if (trustFile.empty() || !files.readFile(trustFile, &list)) return false;
  for (std::size_t from = 0; from < list.size();) {
    std::size_t end = list.find('\n', from);
    if (end == std::string::npos) end = list.size();
    // A line matches only when it is exactly the hash, with the same length.
    if (list.compare(from, end - from, hash) == 0) return true;
    from = end + 1;
  }
  return false;
}

bool trustCode(FileAccess& files, const std::string& trustFile, const std::string& hash,
               std::string* err) {
  if (trustFile.empty()) {
    *err = "no folder for the user's settings (neither XDG_CONFIG_HOME nor HOME is set)";
    return false;
  }
  // An already listed hash returns true without writing.
  if (isTrustedCode(files, trustFile, hash)) return true;
  std::string list;
  files.readFile(trustFile, &list);
  // A final newline is added when missing, so the new hash gets its own line.
  if (!list.empty() && list.back() != '\n') list += '\n';
  const std::size_t slash = trustFile.rfind('/');
  // The parent folder is made when the path has a '/' beyond its first character. Whether that
  // succeeds is not checked; the write decides.
  if (slash != std::string::npos && slash > 0) files.makeFolder(trustFile.substr(0, slash));
  if (!files.writeFile(trustFile, list + hash + "\n")) {
    *err = "cannot write " + trustFile;
    return false;
  }
  return true;
}
