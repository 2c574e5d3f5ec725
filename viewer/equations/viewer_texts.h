// Every text of the viewer's core that a user sees, in one place. The window shows each through
// Qt's translation, in the context kViewerTextContext, with these texts as the source texts.
#pragma once

#include "text_table.h"

inline constexpr const char* kViewerTextContext = "Rewrite";
inline constexpr const char* kSettingsNotOpened =
    QT_TRANSLATE_NOOP("Rewrite", "初期化ファイルが開けませんでした");
inline constexpr const char* kSourceNotOpened =
    QT_TRANSLATE_NOOP("Rewrite", "tempファイルが開けませんでした");
inline constexpr const char* kSysVarNotOpened =
    QT_TRANSLATE_NOOP("Rewrite", "sysvar.txtが開けませんでした");
