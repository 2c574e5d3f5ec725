// ckirn3: the C model translator. Works in the current folder and takes no arguments.
#include <cstdio>
#include <string>

#include "ckirn3_run.h"
#include "file_access.h"

int main() {
  DiskFileAccess folder(".");
  // Every file it writes is made again from temp.KIR on the next run.
  folder.setFlushToDisk(false);
  std::string console;
  int status = kirn::runCkirn3(folder, &console);
  std::fwrite(console.data(), 1, console.size(), stdout);
  return status;
}
