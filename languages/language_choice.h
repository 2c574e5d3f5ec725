// The language of the windows: Japanese (the texts as written in the sources, and the default)
// or English. KIRN_LANG=en|ja chooses it, else the user's settings (never the model or
// "kirn.ini"). Switching installs the translation at once: every window gets a LanguageChange
// event and sets its texts again; the texts tables of the Qt-free libraries follow as well.
#pragma once

#include <QString>
#include <optional>

class QMenu;
class QWidget;

enum class Language { Japanese, English };

/// "ja" or "en".
QString languageCode(Language language);
/// The language a code names ("ja", "en"; case and a region such as "en_US" ignored).
std::optional<Language> languageOfCode(const QString& code);

/// KIRN_LANG when it names a language, else the stored choice, else Japanese.
Language chosenLanguage();
/// Keeps `language` in the user's settings for the next start.
void storeLanguage(Language language);

/// Installs the translation of `language` for the windows and the texts tables; false when its
/// translation could not be loaded (the texts then stay as written).
bool setLanguage(Language language);
Language currentLanguage();

/// Adds the entries "日本語" and "English" to `menu` (titled "言語 / Language" in every
/// language): choosing one switches the language and stores the choice.
void fillLanguageMenu(QMenu* menu);
/// A menu "言語 / Language" with those entries, owned by `parent`.
QMenu* makeLanguageMenu(QWidget* parent);

/// The title of that menu, the same in both languages.
inline constexpr const char* kLanguageMenuTitle = "言語 / Language";
