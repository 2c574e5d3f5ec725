// Tarnis in English and back in Japanese: the open window switches at once (its commands,
// its title with the form, the language menu in its context menu), and the core's messages
// follow the language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <fstream>

#include "equation_window.h"
#include "interface_texts.h"
#include "language_choice.h"

namespace {

// Keeps each message as caption and text joined by "|", and cancels every save dialog by answering
// an empty name.
class RecordingPrompts : public ViewerPrompts {
 public:
  void message(QWidget*, const QString& caption, const QString& text) override {
    messages << caption + "|" + text;
  }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
  QStringList messages;
};

void switchTo(Language language) {
  ASSERT_TRUE(setLanguage(language));
  // Delivers the posted LanguageChange events at once, so the window's changeEvent has
  // retranslated before the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Keeps only the texts that still contain Japanese; an empty result means the switch to English
// reached every text.
QStringList japaneseIn(const QStringList& texts) {
  QStringList out;
  for (const QString& t : texts) {
    if (hasJapanese(t)) out << t;
  }
  return out;
}

TEST(TarnisLanguage, WindowSwitchesToEnglishAndBack) {
  QTemporaryDir folder;
  // The second settings line is the display mode; 0 gives the integral form that the English title
  // names.
  std::ofstream(folder.filePath("TarnisIni.txt").toStdString()) << "0\n0\n";
  std::ofstream(folder.filePath("temp.c").toStdString())
      << "FUNC\nFUNC{\n DX[0]=E1()-C1(X[0]);\n}\n";
  std::ofstream(folder.filePath("sysvar.txt").toStdString()) << "X[0] f2_C1\n";
  DiskFileAccess files(folder.path().toStdString());
  RecordingPrompts prompts;
  switchTo(Language::Japanese);
  EquationWindow window(files, prompts, QStringLiteral("work"));
  ASSERT_TRUE(window.start());
  // The language menu hangs in the context menu, so it is found by its title among the window's
  // child menus.
  bool hasLanguageMenu = false;
  for (const QMenu* m : window.findChildren<QMenu*>())
    hasLanguageMenu |= m->title() == QString::fromUtf8(kLanguageMenuTitle);
  EXPECT_TRUE(hasLanguageMenu);

  const QStringList japanese = interfaceTexts(&window);
  ASSERT_FALSE(japaneseIn(japanese).isEmpty());
  switchTo(Language::English);
  const QStringList english = interfaceTexts(&window);
  EXPECT_EQ(japaneseIn(english), QStringList());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Equation - work (Integral Form)"));
  EXPECT_FALSE(english.filter(QStringLiteral("text: Copy Equations as LaTeX")).isEmpty());
  switchTo(Language::Japanese);
  // Switching back must give exactly the same texts as before, so nothing is lost on the round
  // trip.
  EXPECT_EQ(interfaceTexts(&window), japanese);
}

TEST(TarnisLanguage, CoreMessagesFollowTheLanguage) {
  QTemporaryDir folder;  // no settings file: the viewer says so and ends
  DiskFileAccess files(folder.path().toStdString());
  RecordingPrompts prompts;
  switchTo(Language::English);
  {
    EquationWindow window(files, prompts);
    EXPECT_FALSE(window.start());
  }
  switchTo(Language::Japanese);
  // Only the text after "|" is checked; the part before it is the failing operation's name.
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(
      prompts.messages[0].endsWith(QStringLiteral("|The settings file could not be opened")))
      << prompts.messages[0].toStdString();
}

}  // namespace
