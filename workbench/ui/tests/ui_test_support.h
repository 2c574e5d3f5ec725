// Helpers of the dialog tests: modal dialogs answered from a timer, controls found by their ids.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>

/// Readable QStrings in test failures.
inline void printTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

/// The child of `parent` whose id (object name) is `id`; fails the test when there is none.
template <typename W>
W* controlById(QObject* parent, int id) {
  W* w = parent->findChild<W*>(QString::number(id));
  if (w == nullptr) ADD_FAILURE() << "no control " << id;
  return w;
}

/// Run `answer` on the next modal dialog of type D once it is shown (from inside its exec()).
template <typename D>
void whenModal(std::function<void(D*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(d);
    }
  });
  timer->start();
}

/// Click the button with `id` of `parent`.
void clickButton(QObject* parent, int id);

/// Bytes of a file; empty when it cannot be read.
std::string readFileBytes(const std::string& path);
