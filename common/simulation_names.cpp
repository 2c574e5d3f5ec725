// Names the simulation program already gives a meaning.
#include "simulation_names.h"

#include <algorithm>
#include <string>

namespace {

// Shared by the generated source and the integrator of either language.
constexpr std::string_view kShared[] = {"T",  "X",  "H",  "PA", "DX",  "OP",
                                        "XX", "DE", "DF", "FU", "FUNC"};
// Routines the generated C program defines; they are checked for every C name in either use,
// compared exactly.
constexpr std::string_view kCRoutines[] = {"DOUT", "DSIGN", "main"};
// The Fortran counterparts, compared after the typed name has been upper-cased.
constexpr std::string_view kFortranRoutines[] = {"OUT", "ND", "NOUT"};

// Names a C feedback variable, a global of "temp.c", must not take. The source includes <stdio.h>
// and <math.h>; a global of the same name as one of their functions or macros is refused by the
// compiler, and one named like a C library function the integrator calls would take that
// function's place when the program is linked.
constexpr std::string_view kCKeywords[] = {
    "auto",     "break",   "case",      "char",          "const",
    "continue", "default", "do",        "double",        "else",
    "enum",     "extern",  "float",     "for",           "goto",
    "if",       "inline",  "int",       "long",          "register",
    "restrict", "return",  "short",     "signed",        "sizeof",
    "static",   "struct",  "switch",    "typedef",       "union",
    "unsigned", "void",    "volatile",  "while",         "asm",
    "typeof",   "bool",    "true",      "false",         "nullptr",
    "alignas",  "alignof", "constexpr", "static_assert", "thread_local"};

// <math.h> functions; each also has a float ("f") and a long double ("l") form.
constexpr std::string_view kMathFunctions[] = {
    "acos",        "asin",      "atan",       "atan2",     "cos",       "sin",    "tan",
    "cosh",        "sinh",      "tanh",       "acosh",     "asinh",     "atanh",  "exp",
    "frexp",       "ldexp",     "log",        "log10",     "modf",      "expm1",  "log1p",
    "logb",        "exp2",      "log2",       "exp10",     "pow10",     "pow",    "sqrt",
    "hypot",       "cbrt",      "ceil",       "fabs",      "floor",     "fmod",   "drem",
    "significand", "copysign",  "nan",        "j0",        "j1",        "jn",     "y0",
    "y1",          "yn",        "erf",        "erfc",      "lgamma",    "tgamma", "gamma",
    "rint",        "nextafter", "nexttoward", "remainder", "scalbn",    "ilogb",  "scalbln",
    "nearbyint",   "round",     "trunc",      "remquo",    "lrint",     "llrint", "lround",
    "llround",     "fdim",      "fmax",       "fmin",      "fma",       "scalb",  "isinf",
    "isnan",       "finite",    "sincos",     "lgamma_r",  "roundeven", "fromfp", "ufromfp",
    "nextup",      "nextdown"};

// These names, together with kCKeywords and the math functions, are checked only for a C name used
// as NameUse::kDeclared. A replaced parameter or reference name never meets these lists.
constexpr std::string_view kCFileScope[] = {
    // <math.h> macros and types
    "isfinite", "isnormal", "signbit", "fpclassify", "isgreater", "isgreaterequal", "isless",
    "islessequal", "islessgreater", "isunordered", "issignaling", "iszero", "issubnormal",
    "iscanonical", "signgam", "float_t", "double_t", "HUGE", "HUGE_VAL", "HUGE_VALF", "HUGE_VALL",
    "INFINITY", "NAN", "FP_NAN", "FP_INFINITE", "FP_ZERO", "FP_SUBNORMAL", "FP_NORMAL", "FP_ILOGB0",
    "FP_ILOGBNAN", "math_errhandling", "MATH_ERRNO", "MATH_ERREXCEPT", "M_E", "M_LOG2E", "M_LOG10E",
    "M_LN2", "M_LN10", "M_PI", "M_PI_2", "M_PI_4", "M_1_PI", "M_2_PI", "M_2_SQRTPI", "M_SQRT2",
    "M_SQRT1_2", "MAXFLOAT", "DOMAIN", "SING", "OVERFLOW", "UNDERFLOW", "TLOSS", "PLOSS",
    // <stdio.h>
    "printf", "fprintf", "sprintf", "snprintf", "vprintf", "vfprintf", "vsprintf", "vsnprintf",
    "dprintf", "vdprintf", "asprintf", "vasprintf", "scanf", "fscanf", "sscanf", "vscanf",
    "vfscanf", "vsscanf", "fopen", "freopen", "fdopen", "fmemopen", "open_memstream", "fclose",
    "fcloseall", "fflush", "fread", "fwrite", "fgetc", "fgets", "fputc", "fputs", "getc", "getchar",
    "gets", "getw", "putw", "putc", "putchar", "puts", "ungetc", "fseek", "ftell", "fseeko",
    "ftello", "rewind", "fgetpos", "fsetpos", "clearerr", "feof", "ferror", "fileno", "perror",
    "remove", "rename", "renameat", "tmpfile", "tmpnam", "tempnam", "setbuf", "setvbuf",
    "setbuffer", "setlinebuf", "popen", "pclose", "getline", "getdelim", "ctermid", "cuserid",
    "flockfile", "funlockfile", "ftrylockfile", "getc_unlocked", "getchar_unlocked",
    "putc_unlocked", "putchar_unlocked", "fgetc_unlocked", "fputc_unlocked", "sys_errlist",
    "sys_nerr", "FILE", "EOF", "BUFSIZ", "NULL", "SEEK_SET", "SEEK_CUR", "SEEK_END", "stdin",
    "stdout", "stderr", "size_t", "ssize_t", "off_t", "fpos_t", "va_list", "L_tmpnam", "TMP_MAX",
    "FILENAME_MAX", "FOPEN_MAX", "P_tmpdir", "L_ctermid", "_IOFBF", "_IOLBF", "_IONBF",
    // C library functions the integrator calls besides those
    "strtod", "strtol", "memcpy", "strlen", "strchr", "strncmp", "strpbrk", "strerror", "isdigit",
    "isspace", "errno", "exit", "abort", "malloc", "calloc", "realloc", "free", "atof", "atoi",
    "atol", "getenv", "system", "abs", "labs"};

// The letters of the element functions: E1, F2, R3, C4, L5, TF6, GY7 (index 1 to 99).
constexpr std::string_view kElementLetters[] = {"E", "F", "R", "C", "L", "TF", "GY"};

// Upper-cases ASCII only: bytes outside 'a'..'z', the bytes of multibyte characters among them,
// pass through unchanged. Fortran names then compare without regard to ASCII case.
std::string upper(std::string_view name) {
  std::string s(name);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// True for a letter group followed by an index of one or two digits with no leading zero. The
// index is the whole rest of the name, so "GY99" and "C1" match while "R0", "E01" and "R100" do
// not.
bool isElementFunction(std::string_view name) {
  for (std::string_view letter : kElementLetters) {
    // A name that lacks this group's prefix is skipped. "FU" passes the "F" prefix, but its index
    // "U" is not made of digits.
    if (!name.starts_with(letter)) continue;
    std::string_view index = name.substr(letter.size());
    // An index that is empty, too long or starts with zero rejects only this group; the loop still
    // tries the remaining groups.
    if (index.empty() || index.size() > 2 || index[0] == '0') continue;
    if (std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return true;
  }
  return false;
}

// An exact, case-sensitive linear search of a fixed list. The template takes the array size, so
// each table is passed without a separate length.
template <size_t N>
bool among(std::string_view name, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// A name is also taken when dropping a final 'f' or 'l' leaves a listed function: "sinf" gives
// "sin", "fmodl" gives "fmod". A listed name that itself ends in such a letter, like "erf",
// already matches in the first test.
bool isCMathFunction(std::string_view name) {
  if (among(name, kMathFunctions)) return true;
  if (name.ends_with('f') || name.ends_with('l'))
    return among(name.substr(0, name.size() - 1), kMathFunctions);
  return false;
}

// The spans elementArguments returns view these namespace-scope arrays, so they stay valid for the
// whole run.
constexpr std::string_view kResistorArguments[] = {"J", "Z"};
constexpr std::string_view kStateArguments[] = {"Z"};

}  // namespace

// Fortran and C take separate paths. Fortran upper-cases every name and never consults the C
// keyword or library lists. C compares names exactly, so "t" is free in C but taken in Fortran.
bool isSimulationName(std::string_view name, CompilerType language, NameUse use,
                      std::span<const std::string_view> arguments) {
  if (language == CompilerType::Fortran) {
    // Both the typed name and each argument are upper-cased, so "z" is taken when "Z" is an
    // argument.
    const std::string key = upper(name);
    for (std::string_view a : arguments) {
      if (key == upper(a)) return true;
    }
    // Element functions count only for a declared name. A replaced name is swapped for its array
    // element, so it cannot hide "TF3" or "C1".
    return among(key, kShared) || among(key, kFortranRoutines) ||
           (use == NameUse::kDeclared && isElementFunction(key));
  }
  // An exact match against the element's own arguments: in C, "z" does not match "Z".
  if (std::find(arguments.begin(), arguments.end(), name) != arguments.end()) return true;
  if (among(name, kShared) || among(name, kCRoutines)) return true;
  // A replaced C name is free once it misses the shared names, the routines and the arguments.
  // Keywords and library names such as "y1" or "gamma" are not checked for it.
  if (use == NameUse::kReplaced) return false;
  // For a declared C name every remaining list applies, so "C1", "double", "sinf", "M_PI",
  // "printf" and "strtod" are all refused.
  return isElementFunction(name) || among(name, kCKeywords) || isCMathFunction(name) ||
         among(name, kCFileScope);
}

// Any code other than "RE", "CI" or "II" yields an empty span, and then only the fixed lists
// decide.
std::span<const std::string_view> elementArguments(std::string_view code) {
  if (code == "RE") return kResistorArguments;
  if (code == "CI" || code == "II") return kStateArguments;
  return {};
}
