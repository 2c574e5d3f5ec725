// Texts in the translators' fields.
#include "translator_fields.h"

#include <algorithm>

#include "model_texts.h"
#include "simulation_names.h"

namespace {

// LF is not among these, so trimming one line never reaches into the next.
bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Bytes below 0x20 take in tab, CR and LF as well as the other control characters; 0x7f is DEL.
// The unsigned cast keeps bytes of 0x80 and above from reading as negative, so non-ASCII bytes
// pass.
bool hasBlankOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

std::string tooLong(const char* what, std::size_t maxLength) {
  return fillText(modelText(kTooLongChars), {modelText(what), std::to_string(maxLength)});
}

// `err` may be null, in which case only false is returned; returning false lets each check end
// with `return refuse(...)`.
bool refuse(std::string message, std::string* err) {
  if (err) *err = std::move(message);
  return false;
}

/// A text that the translator reads as one field of at most `maxLength` characters.
bool fieldFits(const char* what, std::string_view text, std::size_t maxLength, std::string* err) {
  // The order of the checks decides the message: "1 2" fits a 3-character field but gets the
  // blanks message, and an empty text gets the enter-field message whatever its limit.
  if (text.empty()) return refuse(fillText(modelText(kEnterField), {modelText(what)}), err);
  if (hasBlankOrControl(text))
    return refuse(fillText(modelText(kNoBlanksInField), {modelText(what)}), err);
  if (text.size() > maxLength) return refuse(tooLong(what, maxLength), err);
  return true;
}

/// fkirn reads a real number without a decimal point or an exponent with 8 implied decimal
/// places (25 as 0.00000025): refuse such a text unless it is zero, which reads the same.
bool fortranRealFits(const char* what, std::string_view text, std::string* err) {
  // Example: "25" and "-7" are all digits and not zero, so they are refused. "2.5", "1e3" and
  // "-000" pass. A lone "+" leaves no digits and also passes here, since this check only looks for
  // digit-only texts.
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  const bool onlyDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  if (!onlyDigits || digits.find_first_not_of('0') == std::string_view::npos) return true;
  return refuse(fillText(modelText(kNeedsDecimalPoint), {modelText(what), text}), err);
}

}  // namespace

// Returns a narrower view of the same characters, so the caller's storage must outlive the result.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

// Example: "a\r\nb\n" gives "a", "b" and a final empty line after the last LF. A last line with no
// LF keeps a trailing CR ("a\r" gives "a\r"), and a CR not followed by LF stays in the line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    std::size_t end = lf;
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = lf + 1;
  }
}

std::vector<ParameterTexts> parameterTexts(const Element& e) {
  const auto names = splitLines(e.parName.view());
  const auto values = splitLines(e.parValue.view());
  const auto units = splitLines(e.parUnit.view());
  const auto comments = splitLines(e.parComment.view());
  auto lineOr = [](const std::vector<std::string_view>& lines, std::size_t k) {
    return k < lines.size() ? lines[k] : std::string_view();
  };
  std::vector<ParameterTexts> lines;
  // The name lines set the count: extra value, unit or comment lines are dropped. Unit and comment
  // are kept untrimmed.
  for (std::size_t k = 0; k < names.size(); ++k) {
    lines.push_back({trimBlanks(names[k]), trimBlanks(lineOr(values, k)), lineOr(units, k),
                     lineOr(comments, k)});
  }
  return lines;
}

bool numericalConditionsFit(std::string_view start, std::string_view end, std::string_view step,
                            std::string_view points, CompilerType compilerType, std::string* err) {
  const bool fortran = compilerType == CompilerType::Fortran;
  // The checks run in this order and `||` stops at the first failure, so its message is the one
  // left in `err`. Example: a 15-character start time passes with C (limit 18) but fails with
  // Fortran (limit 14).
  if (!fieldFits(kFieldStartTime, start, fortran ? 14 : 18, err) ||
      !fieldFits(kFieldEndTime, end, fortran ? 13 : 18, err) ||
      !fieldFits(kFieldTimeStep, step, fortran ? 12 : 15, err) ||
      !fieldFits(kFieldOutputPoints, points, 9, err)) {
    return false;
  }
  // The decimal-point checks run only once all four fields fit. The number of output points is
  // never checked this way.
  return !fortran ||
         (fortranRealFits(kFieldStartTime, start, err) &&
          fortranRealFits(kFieldEndTime, end, err) && fortranRealFits(kFieldTimeStep, step, err));
}

bool initialValueFits(std::string_view value, CompilerType compilerType, std::string* err) {
  const bool fortran = compilerType == CompilerType::Fortran;
  return fieldFits(kFieldInitValue, value, fortran ? 15 : 19, err) &&
         (!fortran || fortranRealFits(kFieldInitValue, value, err));
}

namespace {

bool typedNameFits(std::string_view name, CompilerType compilerType, ElementKind kind, NameUse use,
                   std::string* err) {
  if (!fieldFits(kFieldName, name, 6, err)) return false;
  // The reserved-name test is given the arguments of the element kind's function, so which names
  // are reserved depends on `kind` as well as on the compiler.
  if (!isSimulationName(name, compilerType, use, elementArguments(kindInfo(kind).code)))
    return true;
  return refuse(fillText(modelText(kReservedName), {name}), err);
}

}  // namespace

bool parameterNameFits(std::string_view name, CompilerType compilerType, ElementKind kind,
                       std::string* err) {
  // Parameter and feedback names differ only in the NameUse passed to isSimulationName.
  return typedNameFits(name, compilerType, kind, NameUse::kReplaced, err);
}

bool feedbackNameFits(std::string_view name, CompilerType compilerType, ElementKind kind,
                      std::string* err) {
  return typedNameFits(name, compilerType, kind, NameUse::kDeclared, err);
}

bool equationLinesFit(std::string_view equation, CompilerType compilerType, std::string* err) {
  // With C, `err` is left as it was.
  if (compilerType != CompilerType::Fortran) return true;
  const auto lines = splitLines(equation);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Trailing blanks and tabs do not count. Example: a line whose last other character is at
    // index 72 has length 73 and is refused, while one ending at index 71 passes. The message
    // reports the line number counting from 1.
    const std::size_t last = lines[k].find_last_not_of(" \t");
    if (last != std::string_view::npos && last + 1 > 72) {
      return refuse(fillText(modelText(kEquationLineTooWide), {std::to_string(k + 1)}), err);
    }
  }
  return true;
}

bool parameterValueFits(std::string_view value, std::string_view unit, CompilerType compilerType,
                        std::string* err) {
  // An empty value gets its own message before the field checks, so the generic enter-field text
  // never appears for it.
  if (value.empty()) return refuse(modelText(kEnterParameterValue), err);
  const bool c = compilerType == CompilerType::C;
  // With C and an empty unit, 16 characters fit; otherwise 15 do.
  if (!fieldFits(kFieldParameterValue, value, c && unit.empty() ? 16 : 15, err)) {
    // With C, a value that fails only on length gets the dedicated too-long message in place of
    // the generic one. Example: 16 characters beside a non-empty unit. A value with a blank keeps
    // the blanks message, and Fortran keeps the generic too-long text.
    if (c && value.size() > 15 && !hasBlankOrControl(value)) {
      return refuse(modelText(kParameterValueTooLong), err);
    }
    return false;
  }
  return c || fortranRealFits(kFieldParameterValue, value, err);
}

bool parameterCommentFits(std::string_view unit, std::string_view comment, std::string* err) {
  // Example: unit "V" is padded with 14 blanks to 15 characters. A 34-character comment then ends
  // at 49 and passes, and a 35-character one reaches 50 and is refused. A unit of 15 or more
  // characters is not padded, so the comment follows it directly and has less room. Trailing
  // blanks never count, and an all-blank result passes.
  std::string read(unit);
  if (read.size() < 15) read.append(15 - read.size(), ' ');
  read += comment;
  const std::size_t last = read.find_last_not_of(' ');
  if (last != std::string::npos && last + 1 > 49) {
    return refuse(modelText(kUnitCommentTooLong), err);
  }
  return true;
}
