// The font of the workbench's dialogs.
#include "dialog_font.h"

#include <QWidget>

QFont dialogFont() {
  static const QString kFamily = QStringLiteral("ＭＳ ゴシック");
  // The initialiser of this function-local static runs once, on the first call, so the
  // substitution is registered only once; later calls reuse the mapping.
  static const bool substituted = [] {
    QFont::insertSubstitutions(kFamily,
                               {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("Noto Sans Mono CJK JP")});
    return true;
  }();
  (void)substituted;
  // Qt tries the substitutes in the listed order whenever the named family is not installed.
  QFont font(kFamily);
  font.setPointSize(10);
  return font;
}

void applyDialogFont(QWidget* dialog) { dialog->setFont(dialogFont()); }
