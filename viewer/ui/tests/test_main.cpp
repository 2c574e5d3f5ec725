// The window tests' main: one QApplication for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
  // Test discovery runs this program outside CTest's environment too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows' places are held in the runtime folder: one of this process's own, so that
  // viewers of other tests running beside it take no place from it.
  char runtime[] = "/tmp/kirn-tarnis-runtime-XXXXXX";
  if (mkdtemp(runtime)) qputenv("XDG_RUNTIME_DIR", runtime);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  std::filesystem::remove_all(runtime);
  return status;
}
