// Texts from results files shown in the window. Labels come from the model in CP932 bytes; file
// names and Graph's own texts are UTF-8.
#pragma once

#include <QString>

#include <string>

/// `bytes` as UTF-8 when they are valid UTF-8 (plain ASCII included), else as CP932, else as
/// Latin-1, so that nothing is ever dropped.
QString displayText(const std::string& bytes);
