// Recognising the language of the characteristic equations.
#include "equation_language.h"

#include <cctype>
#include <string>

#include "run_texts.h"

namespace {

// Works on a copy, and the cast to unsigned char keeps std::toupper defined for bytes above 127,
// such as those of UTF-8 Japanese text; those bytes come out unchanged.
std::string upper(std::string_view line) {
  std::string out(line);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Strips only spaces, tabs and carriage returns, and only narrows the view without copying. An
// all-blank line becomes an empty view.
std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool looksLikeC(std::string_view line) {
  const std::string_view t = trimmed(line);
  // The ';' test runs on the trimmed text, so trailing blanks or a CR after the semicolon still
  // count.
  if (!t.empty() && t.back() == ';') return true;
  for (const char* mark : {"==", "!=", "&&", "||", "{", "}"}) {
    if (t.find(mark) != std::string_view::npos) return true;
  }
  return false;
}

// The marks are searched in upper case, so ".eq." and "Then" count as well.
bool looksLikeFortran(std::string_view line) {
  const std::string u = upper(trimmed(line));
  for (const char* mark : {".EQ.", ".NE.", ".LT.", ".LE.", ".GT.", ".GE.", ".AND.", ".OR.", ".NOT.",
                           "END IF", "ENDIF"}) {
    if (u.find(mark) != std::string::npos) return true;
  }
  // The "THEN" test also reads the trimmed, upper-cased text, so "IF (A .GT. B) then" counts
  // through this test as well as through ".GT.".
  if (u.size() >= 4 && u.compare(u.size() - 4, 4, "THEN") == 0) return true;
  // A continuation line: columns 1 to 5 blank, a mark other than blank or 0 in column 6.
  return line.size() > 6 && line.substr(0, 5) == "     " && line[5] != ' ' && line[5] != '0' &&
         line[5] != '\t' && trimmed(line).back() != ';';
}

}  // namespace

EquationLanguage equationLanguage(std::string_view kir) {
  int slashes = 0;       // "/" lines seen: the definition blocks follow the second
  bool inBlock = false;  // between an element's name line and its "EOD"
  bool c = false, fortran = false;
  std::size_t start = 0;
  // The blocks lie between the second and third "/" lines, so the scan stops at the third "/" line
  // or at the text's end.
  while (start < kir.size() && slashes < 3) {
    std::size_t end = kir.find('\n', start);
    if (end == std::string_view::npos) end = kir.size();
    const std::string_view line = kir.substr(start, end - start);
    // On the last line without a newline, start goes past the size and the loop ends.
    start = end + 1;
    const std::string_view t = trimmed(line);
    if (!inBlock && t == "/") {
      ++slashes;
    } else if (slashes == 2 && !inBlock) {
      // Blank lines between blocks leave inBlock false, so the next non-blank line is taken as a
      // name.
      inBlock = !t.empty();  // the element's name line
    } else if (inBlock) {
      if (t == "EOD") {
        inBlock = false;
      } else if (t.substr(0, 3) != "PA:" && t.substr(0, 3) != "FB:") {
        c = c || looksLikeC(line);
        fortran = fortran || looksLikeFortran(line);
      }
    }
  }
  // Covers both no marks at all and marks of both languages.
  if (c == fortran) return EquationLanguage::Unknown;
  return c ? EquationLanguage::C : EquationLanguage::Fortran;
}

// Only a definite mismatch gives a sentence. Unknown, or a language that agrees with the choice,
// gives "".
std::string languageMismatch(std::string_view kir, CompilerType chosen) {
  const EquationLanguage language = equationLanguage(kir);
  if (chosen == CompilerType::Fortran && language == EquationLanguage::C) {
    return runText(kEquationsLookC);
  }
  if (chosen == CompilerType::C && language == EquationLanguage::Fortran) {
    return runText(kEquationsLookFortran);
  }
  return "";
}
