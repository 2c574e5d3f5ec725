// The font of the workbench's dialogs: "ＭＳ ゴシック" at 10 points, served by a Japanese Gothic
// font.
#pragma once

#include <QFont>

class QWidget;

/// "ＭＳ ゴシック" 10 pt. The first call maps the family onto IPAGothic (or Noto Sans CJK JP),
/// which fontconfig does not do by itself.
QFont dialogFont();

/// Give `dialog` and its children the dialog font.
void applyDialogFont(QWidget* dialog);
