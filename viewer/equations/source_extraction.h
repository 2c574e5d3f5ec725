// Extraction of the state-equation statements and the state records from the
// translator's output files.
#pragma once

#include <string>
#include <vector>

#include "compiler_type.h"
#include "sys_var.h"

/// The lines of `contents`: a line ends at "\n", a "\r" before it is dropped, and a last
/// line without a line end counts.
std::vector<std::string> splitLines(const std::string& contents);

/// The body of the derivative routine FUNC of a "temp.c", one line per statement, with the
/// number of statements. The body starts after the second line holding "FUNC" and ends at
/// the first line of exactly one character.
struct SourceBody {
  std::string text;
  size_t statementCount = 0;
};
SourceBody readCBody(const std::string& contents);

/// The body of subroutine FUNC of a "temp.f": the lines after the first "COMMON" line that
/// follows "FUNC(", up to "RETURN", from column 6 on. A statement line (blank in column 6)
/// starts with ";"; a continuation line adds its text from column 7. The body ends with ";".
SourceBody readFortranBody(const std::string& contents);

/// Cut a body into statement texts without blanks (at most `body.statementCount` of them;
/// slots no statement filled stay empty). Fortran: X(..) references become X[..].
std::vector<std::string> cutStatements(const SourceBody& body, CompilerType language);

/// The records of "sysvar.txt", one per line, `count` in all: name before the first blank,
/// variable up to "_", element after it; blanks are dropped. A Fortran line starts with a
/// blank, which is skipped. Lines beyond `count` are ignored.
std::vector<SysVar> readSysVars(const std::string& contents, CompilerType language, size_t count);

/// The element function that takes the state `name` as its argument, "C<n>" or "L<n>" as
/// in "C1(X[0])", or empty when no statement holds such a call.
std::string stateFunction(const std::vector<std::string>& statements, const std::string& name);

/// Name each record's element by the function the statements call it with. The function
/// index is the element's place among the elements of its kind, which can differ from the
/// element's own number that "sysvar.txt" carries (CI2 written before CI1 has function C1);
/// every other element is only known by its function, so this keeps one name per element.
void alignStateElements(const std::vector<std::string>& statements, std::vector<SysVar>* records);
