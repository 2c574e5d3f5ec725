// The translation files against the sources: lupdate (through tools/update_translations.sh) run
// on copies of the committed files finds no text of the sources that the files lack, every
// Japanese source text has its English translation and every text of Graph its Japanese one,
// with the same placeholders; and no Japanese text is typed outside the translation mechanism.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include "interface_texts.h"

namespace {

struct Message {
  QString context, source, translation, type;
  QStringList files;
};

/// The messages of a .ts file that the sources still hold (vanished and obsolete left out).
std::vector<Message> readTs(const QString& path) {
  std::vector<Message> out;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  QString context, lastFile;
  Message m;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto name = xml.name();
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      m = Message{context, {}, {}, {}, {}};
    } else if (name == QLatin1String("location")) {
      // A location without a file name is in the file of the location before it.
      const QString f = xml.attributes().value(QLatin1String("filename")).toString();
      if (!f.isEmpty()) lastFile = f;
      m.files << lastFile;
    } else if (name == QLatin1String("source")) {
      m.source = xml.readElementText();
    } else if (name == QLatin1String("translation")) {
      m.type = xml.attributes().value(QLatin1String("type")).toString();
      m.translation = xml.readElementText();
      if (m.type != QLatin1String("vanished") && m.type != QLatin1String("obsolete"))
        out.push_back(m);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return out;
}

QSet<QString> keys(const std::vector<Message>& messages) {
  QSet<QString> out;
  for (const Message& m : messages) out.insert(m.context + QLatin1Char('\x1f') + m.source);
  return out;
}

QStringList placeholders(const QString& text) {
  QStringList out;
  static const QRegularExpression p(QStringLiteral("%[1-9]"));
  for (auto it = p.globalMatch(text); it.hasNext();) out << it.next().captured();
  out.sort();
  out.removeDuplicates();
  return out;
}

const QString kRoot = QStringLiteral(KIRN_SOURCE_DIR);

class TranslationFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    for (const char* name : {"kirn_en.ts", "kirn_ja.ts"}) {
      ASSERT_TRUE(QFile::copy(kRoot + "/languages/" + name, folder_->filePath(name)));
      QFile(folder_->filePath(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QProcess update;
    update.setProcessChannelMode(QProcess::MergedChannels);
    update.start(kRoot + "/tools/update_translations.sh", {folder_->path()});
    ASSERT_TRUE(update.waitForFinished(120000));
    ASSERT_EQ(update.exitCode(), 0) << update.readAll().toStdString();
  }
  static void TearDownTestSuite() { delete folder_; }

  static std::vector<Message> committed(const char* name) {
    return readTs(kRoot + "/languages/" + name);
  }
  static std::vector<Message> refreshed(const char* name) {
    return readTs(folder_->filePath(name));
  }

  static QTemporaryDir* folder_;
};
QTemporaryDir* TranslationFiles::folder_ = nullptr;

TEST_F(TranslationFiles, HoldEveryTextOfTheSources) {
  for (const char* name : {"kirn_en.ts", "kirn_ja.ts"}) {
    const QSet<QString> have = keys(committed(name));
    QStringList missing;
    for (const Message& m : refreshed(name)) {
      if (!have.contains(m.context + QLatin1Char('\x1f') + m.source))
        missing << m.context + ": " + m.source;
    }
    EXPECT_EQ(missing.join('\n').toStdString(), "")
        << name << ": run tools/update_translations.sh and translate";
  }
}

TEST_F(TranslationFiles, TranslateEveryTextTheirLanguageNeeds) {
  QStringList untranslated, wrongScript, brokenPatterns;
  for (const Message& m : refreshed("kirn_en.ts")) {
    if (!hasJapanese(m.source)) continue;
    if (!m.type.isEmpty() || m.translation.isEmpty())
      untranslated << "en " + m.context + ": " + m.source;
    if (hasJapanese(m.translation)) wrongScript << m.context + ": " + m.translation;
    if (placeholders(m.source) != placeholders(m.translation)) brokenPatterns << m.source;
  }
  for (const Message& m : refreshed("kirn_ja.ts")) {
    const bool graph = std::any_of(m.files.begin(), m.files.end(), [](const QString& f) {
      return f.contains(QLatin1String("graph/"));
    });
    if (graph && (!m.type.isEmpty() || m.translation.isEmpty()))
      untranslated << "ja " + m.context + ": " + m.source;
    if (m.type.isEmpty() && placeholders(m.source) != placeholders(m.translation))
      brokenPatterns << m.source;
  }
  EXPECT_EQ(untranslated.join('\n').toStdString(), "");
  EXPECT_EQ(wrongScript.join('\n').toStdString(), "");
  EXPECT_EQ(brokenPatterns.join('\n').toStdString(), "");
}

// A Japanese text outside tr(), translate(), QT_TR_NOOP() or QT_TRANSLATE_NOOP() never reaches
// the translation files. The statement may start a few lines above the text.
TEST(SourceTexts, JapaneseTextsGoThroughTheTranslation) {
  static const QRegularExpression literal(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\""));
  static const QRegularExpression marker(
      QStringLiteral("\\b(tr|translate|QT_TR_NOOP|QT_TRANSLATE_NOOP)\\("));
  // Names that are not texts of the interface: a font family, the language menu itself.
  const QStringList names = {QStringLiteral("\"ＭＳ ゴシック\""), QStringLiteral("\"日本語\""),
                             QStringLiteral("\"言語 / Language\"")};
  QStringList plain;
  for (const char* folder :
       {"workbench/model", "run", "workbench/ui", "viewer/equations", "viewer/ui", "graph"}) {
    QDirIterator files(kRoot + "/" + folder, {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      if (path.contains(QLatin1String("/tests/"))) continue;
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
      for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        const int comment = line.indexOf(QLatin1String("//"));
        if (comment >= 0 &&
            (line.indexOf(QLatin1Char('"')) < 0 || comment < line.indexOf(QLatin1Char('"'))))
          line.truncate(comment);
        for (auto it = literal.globalMatch(line); it.hasNext();) {
          const QString text = it.next().captured();
          if (!hasJapanese(text) || names.contains(text)) continue;
          // The statement: back to the line after the one that ends the statement before.
          int start = i;
          while (start > 0 && i - start < 4) {
            const QString before = lines[start - 1].trimmed();
            if (before.endsWith(QLatin1Char(';')) || before.endsWith(QLatin1Char('{')) ||
                before.endsWith(QLatin1Char('}')) || before.isEmpty())
              break;
            --start;
          }
          QString statement;
          for (int k = start; k <= i; ++k) statement += lines[k];
          if (!marker.match(statement).hasMatch())
            plain << path.mid(kRoot.size() + 1) + ":" + QString::number(i + 1) + ": " + text;
        }
      }
    }
  }
  EXPECT_EQ(plain.join('\n').toStdString(), "");
}

}  // namespace
