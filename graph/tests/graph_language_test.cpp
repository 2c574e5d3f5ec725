// Graph in both languages: its source texts are English, the Japanese interface (the default)
// comes from the translation. The open window switches at once and back, its menus exist in
// both languages, and the messages of its core follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMenuBar>

#include "graph_texts.h"
#include "graph_window.h"
#include "interface_texts.h"
#include "language_choice.h"

namespace {

// Collects error messages for inspection. Both choosers return nothing, so no dialog can open
// files.
class RecordingPrompts : public Prompts {
 public:
  explicit RecordingPrompts(QStringList* errors) : errors_(errors) {}
  void showError(const QString& message) override { *errors_ << message; }
  QStringList chooseResultsFiles(const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }

 private:
  QStringList* errors_;
};

// The language change posts LanguageChange events. Delivering them here lets every widget
// retranslate before the next check, with no event loop running. The ASSERT only returns from this
// helper, but the failure still marks the test.
void switchTo(Language language) {
  ASSERT_TRUE(setLanguage(language));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Keeps the texts holding Japanese, so that an empty result after switching to English shows that
// nothing went untranslated.
QStringList japaneseIn(const QStringList& texts) {
  QStringList out;
  for (const QString& t : texts) {
    if (hasJapanese(t))
      out << t;
  }
  return out;
}

QStringList menuTitles(QMainWindow& window) {
  QStringList out;
  for (const QAction* a : window.menuBar()->actions())
    out << a->text();
  return out;
}

TEST(GraphLanguage, WindowSwitchesBetweenJapaneseAndEnglish) {
  switchTo(Language::Japanese);
  QStringList errors;
  GraphWindow window(std::make_unique<RecordingPrompts>(&errors));
  ASSERT_TRUE(window.openFiles({QStringLiteral(KIRN_GRAPH_TEST_DATA "/dcmotor.csv")}));
  // A snapshot of every interface text in Japanese, compared after the round trip.
  const QStringList japanese = interfaceTexts(&window);
  // The language menu keeps one title in both languages, so it can be found whichever is shown.
  EXPECT_EQ(menuTitles(window),
            (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("表示(&V)"),
                         QString::fromUtf8(kLanguageMenuTitle)}));

  switchTo(Language::English);
  EXPECT_EQ(japaneseIn(interfaceTexts(&window)), QStringList());
  EXPECT_EQ(menuTitles(window), (QStringList{QStringLiteral("&File"), QStringLiteral("&View"),
                                             QString::fromUtf8(kLanguageMenuTitle)}));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Graph - dcmotor"));

  switchTo(Language::Japanese);
  // Switching back must restore each text exactly, not just some of them.
  EXPECT_EQ(interfaceTexts(&window), japanese);
}

TEST(GraphLanguage, CoreMessagesFollowTheLanguage) {
  switchTo(Language::Japanese);
  EXPECT_EQ(QCoreApplication::translate(kGraphTextContext, kNothingToExport),
            QStringLiteral("出力変数が表示されていないため, 書き出すデータがありません."));
  switchTo(Language::English);
  EXPECT_EQ(QCoreApplication::translate(kGraphTextContext, kNothingToExport),
            QString::fromUtf8(kNothingToExport));
  // Leaves the default language set for any test that runs after this one.
  switchTo(Language::Japanese);
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is fixed when QApplication is constructed, so it is chosen first. A platform set
  // in the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
