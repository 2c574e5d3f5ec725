// Walking a widget tree for its interface texts.
#include "interface_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include "language_choice.h"

namespace {

// Gathers the texts in visiting order; a widget reached both through an action's menu and as a
// child is read only once.
class Collector {
 public:
  QStringList texts;

  // Each text is kept as "class objectName what: text"; empty texts are skipped, so a widget with
  // no tooltip adds no tooltip line.
  void add(const QObject* where, const char* what, const QString& text) {
    if (text.isEmpty()) return;
    texts << QStringLiteral("%1 %2 %3: %4")
                 .arg(QString::fromLatin1(where->metaObject()->className()), where->objectName(),
                      QString::fromLatin1(what), text);
  }

  void action(const QAction* a) {
    if (a->isSeparator()) return;
    // An action that opens a submenu is read as that menu widget, whose title, entries and tips
    // come through own.
    if (QMenu* menu = a->menu()) {
      widget(menu);
      return;
    }
    add(a, "text", a->text());
    // Qt gives an action without a tooltip its text with '&' removed as its tooltip; only a
    // tooltip that differs from that is kept, so a plain action is not listed twice.
    if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
      add(a, "tooltip", a->toolTip());
    add(a, "status tip", a->statusTip());
  }

  void widget(const QWidget* w) {
    // The language menu is skipped by its title, which reads the same in both languages.
    if (const auto* menu = qobject_cast<const QMenu*>(w);
        menu && menu->title() == QString::fromUtf8(kLanguageMenuTitle)) {
      return;
    }
    if (!seen_.contains(w)) {
      seen_ << w;
      own(w);
    }
  }

 private:
  void own(const QWidget* w) {
    add(w, "title", w->windowTitle());
    add(w, "tooltip", w->toolTip());
    add(w, "status tip", w->statusTip());
    add(w, "what's this", w->whatsThis());
    // The casts do not exclude one another: a widget gets an entry for every class here it derives
    // from, besides its window title and tips.
    if (const auto* l = qobject_cast<const QLabel*>(w)) add(w, "label", l->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) add(w, "button", b->text());
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) add(w, "group", g->title());
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
      add(w, "placeholder", e->placeholderText());
    if (const auto* m = qobject_cast<const QMenu*>(w)) add(w, "menu", m->title());
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) add(w, "choice", c->itemText(i));
    }
    if (const auto* t = qobject_cast<const QTabWidget*>(w)) {
      for (int i = 0; i < t->count(); ++i) add(w, "tab", t->tabText(i));
    }
    if (const auto* t = qobject_cast<const QTreeWidget*>(w)) {
      // headerItem holds the tree's column titles.
      for (int c = 0; c < t->columnCount(); ++c) add(w, "column", t->headerItem()->text(c));
    }
    // Actions added to the widget itself, such as a menu's entries, are read here.
    for (const QAction* a : w->actions()) action(a);
  }

  QList<const QWidget*> seen_;
};

}  // namespace

QStringList interfaceTexts(const QWidget* root) {
  Collector c;
  c.widget(root);
  // findChildren reaches every descendant widget, not only the direct children.
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    // The language menu's own entries are left out with it.
    bool inLanguageMenu = false;
    // The walk starts at the widget itself, so both the language menu and every widget below it
    // are left out.
    for (const QObject* p = w; p && !inLanguageMenu; p = p->parent()) {
      const auto* m = qobject_cast<const QMenu*>(p);
      inLanguageMenu = m && m->title() == QString::fromUtf8(kLanguageMenuTitle);
    }
    if (!inLanguageMenu) c.widget(w);
  }
  return c.texts;
}

bool hasJapanese(const QString& text) {
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    // UTF-16 code units are tested, so ideographs outside the Basic Multilingual Plane, stored as
    // surrogate pairs, do not count.
    if ((u >= 0x3000 && u <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
        (u >= 0x3400 && u <= 0x9FFF) ||  // CJK ideographs
        (u >= 0xFF00 && u <= 0xFFEF)) {  // full-width and half-width forms
      return true;
    }
  }
  return false;
}
