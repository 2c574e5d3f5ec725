// The one place where texts cross between the model (CP932 bytes, lines ended by CR LF) and
// the window (Unicode QString, lines ended by LF).
#pragma once

#include <QString>
#include <string>
#include <string_view>

/// The model's CP932 text for display; CR LF becomes LF. A byte sequence CP932 does not
/// define is shown as U+FFFD rather than dropped.
QString fromModelText(std::string_view cp932);
/// The window's text for the model; LF (and a lone CR) becomes CR LF. Return false with a
/// message when the text holds a character CP932 lacks.
bool toModelText(const QString& text, std::string* cp932, std::string* err);
