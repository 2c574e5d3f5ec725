// Runs the tests, under the locale KIRN_TEST_LOCALE names when it is set: the window programs
// run under the user's locale, and nothing the core reads or writes may change with it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (const char* name = std::getenv("KIRN_TEST_LOCALE")) {
    if (!std::setlocale(LC_ALL, name)) {
      std::fprintf(stderr, "locale %s is not installed\n", name);
      return 1;
    }
  }
  return RUN_ALL_TESTS();
}
