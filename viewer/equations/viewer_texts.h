// Every text of the viewer's core that a user sees, in one place. The window shows each through
// Qt's translation, in the context kViewerTextContext, with these texts as the source texts.
#pragma once

inline constexpr const char* kViewerTextContext = "Rewrite";
inline constexpr const char* kSettingsNotOpened = "初期化ファイルが開けませんでした";
inline constexpr const char* kSourceNotOpened = "tempファイルが開けませんでした";
inline constexpr const char* kSysVarNotOpened = "sysvar.txtが開けませんでした";
