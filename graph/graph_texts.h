// The fixed texts of Graph's core that a user sees, in one place. The window shows each through
// Qt's translation in the context kGraphTextContext, with these texts as the source texts.
// A text with fields ("%1" to "%9") comes as a GraphText; the window translates the text and
// then puts the fields in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text_table.h"

inline constexpr const char* kGraphTextContext = "Plot";
inline constexpr const char* kNothingToExport =
    QT_TRANSLATE_NOOP("Plot", "No output is shown, so there is nothing to export.");
inline constexpr const char* kRunTimesDiffer =
    QT_TRANSLATE_NOOP("Plot",
                      "The runs shown have different output times in the view; show one run at a "
                      "time to export its data.");

// Faults of a results file: %1 is the file as it was named, %2 (where a line is named) the line.
inline constexpr const char* kFileEmpty = QT_TRANSLATE_NOOP("Plot", "%1: the file is empty");
inline constexpr const char* kNoRows =
    QT_TRANSLATE_NOOP("Plot", "%1: the header has no rows below it");
inline constexpr const char* kLabelNotClosed =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: a quoted label is not closed");
inline constexpr const char* kNoOutputs =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: the header names no output after the time column");
inline constexpr const char* kBlankBetweenRows =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: empty line between rows");
/// %3 the header's fields
inline constexpr const char* kTooManyFields =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: more than the %3 fields of the header");
/// %3 the row's fields, %4 the header's
inline constexpr const char* kTooFewFields =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: %3 fields, the header has %4");
/// %3 the field's number, %4 the field (and, in the labelled form, %4 its label, %5 the field)
inline constexpr const char* kNotANumber =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: field %3 \"%4\" is not a number");
inline constexpr const char* kLabelledNotANumber =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: field %3 (%4) \"%5\" is not a number");
inline constexpr const char* kNotFinite =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: field %3 \"%4\" is not a finite number");
inline constexpr const char* kLabelledNotFinite =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: field %3 (%4) \"%5\" is not a finite number");
/// %3 the row's time, %4 the time of the row before
inline constexpr const char* kTimeGoesBack =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: the time goes back (%3 after %4)");
/// %3 the longest line's size
inline constexpr const char* kLineTooLong =
    QT_TRANSLATE_NOOP("Plot", "%1 line %2: the line is longer than %3; this is no results file");
/// %2 the memory the numbers need, %3 the memory free
inline constexpr const char* kTooLarge = QT_TRANSLATE_NOOP(
    "Plot",
    "%1: the file is too large to show: its numbers need about %2 of memory and %3 are free");
inline constexpr const char* kNoMemory = QT_TRANSLATE_NOOP(
    "Plot", "%1: the file is too large to show: there is not enough memory for its numbers");
inline constexpr const char* kNotRegular =
    QT_TRANSLATE_NOOP("Plot", "%1: it is not a regular file (a pipe, a device or a socket)");
inline constexpr const char* kNoSuchFile = QT_TRANSLATE_NOOP("Plot", "%1: the file does not exist");
inline constexpr const char* kNoPermission =
    QT_TRANSLATE_NOOP("Plot", "%1: no permission to read the file");
inline constexpr const char* kIsFolder =
    QT_TRANSLATE_NOOP("Plot", "%1: it is a folder, not a file");
inline constexpr const char* kCannotRead = QT_TRANSLATE_NOOP("Plot", "%1: cannot read the file");
/// %2 the system's reason
inline constexpr const char* kCannotReadWhy =
    QT_TRANSLATE_NOOP("Plot", "%1: cannot read the file (%2)");

/// `text` with "%1" to "%9" replaced by fields[0] to fields[8], in one pass: a "%2" inside a
/// field stays as it is. A "%" followed by anything else, or by a field not given, stays too.
std::string filledText(std::string_view text, const std::vector<std::string>& fields);

/// A text of the table above and its fields.
struct GraphText {
  const char* text = "";
  std::vector<std::string> fields;
  std::string filled() const { return filledText(text, fields); }
};
