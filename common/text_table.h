// The user messages of the Qt-free libraries come from texts tables (one header per library,
// each entry a constant holding today's text). The tables mark their entries with
// QT_TRANSLATE_NOOP so that lupdate collects them; a window program installs a lookup that
// translates an entry when a message is made, a command-line program keeps the texts as they stand.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

/// Translates `source` of the table `context`; returns the text to show.
using TextLookup = std::string (*)(const char* context, const char* source);

/// Installs the lookup every later tableText() uses; nullptr keeps the texts as they stand.
void setTextLookup(TextLookup lookup);

/// The text shown for the entry `source` of the table `context`.
std::string tableText(const char* context, const char* source);

/// `pattern` with %1 .. %9 replaced by `values` in one pass (a value's own "%1" stays as it is);
/// a placeholder without a value, and any other '%', is kept.
std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> values);
std::string fillText(std::string_view pattern, const std::vector<std::string_view>& values);
