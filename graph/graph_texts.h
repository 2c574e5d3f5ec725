// The fixed texts of Graph's core that a user sees, in one place. The window shows each through
// Qt's translation in the context kGraphTextContext, with these texts as the source texts.
// (Messages about a results file are built from the file's name and line and stay as built.)
#pragma once

#include "text_table.h"

inline constexpr const char* kGraphTextContext = "Plot";
inline constexpr const char* kNothingToExport = QT_TRANSLATE_NOOP("Plot", "No output is shown, so there is nothing to export.");
inline constexpr const char* kRunTimesDiffer =
    QT_TRANSLATE_NOOP("Plot", "The runs shown have different output times in the view; show one run at a time to export its data.");
