// Texts from results files for the window.
#include "display_text.h"

#include <QStringDecoder>

#include "text_encoding.h"

QString displayText(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // Stateless decoding keeps no state between calls, so hasError reflects only this one buffer,
  // which is why one check of it decides whether the whole text was valid UTF-8.
  if (!utf8.hasError())
    return text;
  // When cp932ToUtf8 reports failure, Latin-1 maps each byte to one character, so every byte still
  // shows.
  std::string converted;
  if (cp932ToUtf8(bytes, &converted, nullptr))
    return QString::fromStdString(converted);
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
