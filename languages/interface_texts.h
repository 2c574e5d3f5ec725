// The texts a window shows, gathered for checks of its language: what the windows and dialogs
// say in their titles, labels, buttons, menus, actions, tooltips and lists of choices.
#pragma once

#include <QStringList>

class QWidget;

/// Every interface text of `root` and of the widgets, menus and actions below it (with the
/// column titles of lists and the choices of drop-down lists), each as
/// "where: text" (the class and object name of its widget). The content a window shows (a
/// list of results, a text being edited, a drawing) is not interface text and is left out,
/// and so is the language menu, which reads the same in every language.
QStringList interfaceTexts(const QWidget* root);

/// True when `text` holds Japanese script: kana, CJK ideographs, CJK punctuation or
/// full-width forms.
bool hasJapanese(const QString& text);
