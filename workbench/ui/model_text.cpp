// Text conversion at the window boundary.
#include "model_text.h"

#include "text_encoding.h"

QString fromModelText(std::string_view cp932) {
  std::string utf8;
  if (!cp932ToUtf8(cp932, &utf8, nullptr)) {
    // Show what can be shown, byte by byte: ASCII as itself, the rest as U+FFFD.
    QString shown;
    for (unsigned char c : cp932) shown += c < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter);
    utf8 = shown.toStdString();
  }
  QString text = QString::fromStdString(utf8);
  text.replace("\r\n", "\n");
  return text;
}

bool toModelText(const QString& text, std::string* cp932, std::string* err) {
  QString lines = text;
  lines.replace("\r\n", "\n");
  lines.replace('\r', '\n');
  lines.replace("\n", "\r\n");
  return utf8ToCp932(lines.toStdString(), cp932, err);
}
