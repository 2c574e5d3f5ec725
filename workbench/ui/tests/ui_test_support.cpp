// Helpers of the window tests.
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <fstream>
#include <sstream>

// Looks the button up through controlById, which already fails the test when it is missing, so
// here a missing button is simply not clicked.
void clickButton(QObject* parent, int id) {
  auto* button = controlById<QAbstractButton>(parent, id);
  if (button != nullptr) QTest::mouseClick(button, Qt::LeftButton);
}

// Binary mode returns the bytes unchanged; an unopened file streams nothing, so the result is
// empty.
std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
