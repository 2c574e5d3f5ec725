// Loading the translations, the stored choice and the language menu.
#include "language_choice.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

#include "text_table.h"

namespace {

// Japanese until setLanguage runs; setLanguage sets it before loading, so it holds the requested
// language even when loading fails.
Language gCurrent = Language::Japanese;

/// The translation installed now, or nullptr.
QTranslator*& installed() {
  // A function-local static: one installed translator for the whole program, removed and deleted
  // on the next switch.
  static QTranslator* translator = nullptr;
  return translator;
}

// Handed to setTextLookup so the text tables outside Qt take their texts from the installed
// translation.
std::string translateTableText(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

// A new QSettings object on each call, always with the same organization and application names, so
// reads see earlier writes.
QSettings userSettings() { return QSettings(QStringLiteral("KIRN"), QStringLiteral("KIRN")); }

constexpr const char* kSettingsKey = "interface/language";

}  // namespace

QString languageCode(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

std::optional<Language> languageOfCode(const QString& code) {
  const QString c = code.trimmed().toLower();
  // Trimmed and lower-cased first, so "EN_us" and " ja " match, while "english" and "en-US" name
  // no language.
  if (c == QLatin1String("en") || c.startsWith(QLatin1String("en_"))) return Language::English;
  if (c == QLatin1String("ja") || c.startsWith(QLatin1String("ja_"))) return Language::Japanese;
  return std::nullopt;
}

Language chosenLanguage() {
  // An unknown KIRN_LANG falls through to the stored choice.
  if (const auto fromEnvironment = languageOfCode(qEnvironmentVariable("KIRN_LANG")))
    return *fromEnvironment;
  if (const auto stored = languageOfCode(userSettings().value(kSettingsKey).toString()))
    return *stored;
  return Language::Japanese;
}

void storeLanguage(Language language) {
  userSettings().setValue(kSettingsKey, languageCode(language));
}

// The translation files hold, for English, the Japanese source texts in English and, for
// Japanese, the few windows whose source texts are English (the results viewer) in Japanese.
bool setLanguage(Language language) {
  // Set on every call, so the text tables follow the translation from the first call on.
  setTextLookup(&translateTableText);
  QTranslator*& current = installed();
  // The old translation is removed first, so a failed load leaves none installed and the texts as
  // written.
  if (current) {
    QCoreApplication::removeTranslator(current);
    delete current;
    current = nullptr;
  }
  gCurrent = language;
  // Parented to the application object, so a translator still installed at exit is deleted along
  // with it.
  auto* translator = new QTranslator(QCoreApplication::instance());
  // Loaded from the program's Qt resources, for example ":/i18n/kirn_en.qm" for English.
  if (!translator->load(QStringLiteral(":/i18n/kirn_%1.qm").arg(languageCode(language)))) {
    delete translator;
    // Removing the old translation has sent its LanguageChange already.
    return false;
  }
  QCoreApplication::installTranslator(translator);
  current = translator;
  return true;
}

Language currentLanguage() { return gCurrent; }

void fillLanguageMenu(QMenu* menu) {
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  const struct {
    Language language;
    const char* label;
  } entries[] = {{Language::Japanese, "日本語"}, {Language::English, "English"}};
  for (const auto& e : entries) {
    QAction* action = menu->addAction(QString::fromUtf8(e.label));
    action->setCheckable(true);
    action->setData(languageCode(e.language));
    group->addAction(action);
    // Every choice is stored, even one of the current language, but the switch runs only when the
    // language changes.
    QObject::connect(action, &QAction::triggered, menu, [language = e.language] {
      storeLanguage(language);
      if (language != currentLanguage()) setLanguage(language);
    });
  }
  // Another window of the program may have switched in between.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [group] {
    for (QAction* a : group->actions())
      a->setChecked(a->data().toString() == languageCode(currentLanguage()));
  });
  // The checks are also set once now, before the menu is first shown.
  for (QAction* a : group->actions())
    a->setChecked(a->data().toString() == languageCode(currentLanguage()));
}

QMenu* makeLanguageMenu(QWidget* parent) {
  // The fixed title is how interfaceTexts recognises this menu and leaves it out.
  auto* menu = new QMenu(QString::fromUtf8(kLanguageMenuTitle), parent);
  fillLanguageMenu(menu);
  return menu;
}
