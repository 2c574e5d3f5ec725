// The C experimental-data block (written out by experiment_block_writer) reading the fuzzer's
// input as its data file, then asked for its value at T = 0, 0.5, 0.25, 3 and 1e6. Its exit()
// comes back here, so a refused file ends the input as it would end the program; any read
// outside its arrays or other sanitizer report is a finding.
#include <fcntl.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {
extern double T;
double E1(void);
void resetBlock(void);

static std::jmp_buf stopped;
static FILE* openFile = nullptr;

void blockExit(int) { std::longjmp(stopped, 1); }
FILE* blockOpen(const char* name, const char* mode) { return openFile = std::fopen(name, mode); }
int blockClose(FILE* file) {
  openFile = nullptr;
  return std::fclose(file);
}
int blockPrint(const char*, ...) { return 0; }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string folder;
  if (folder.empty()) {
    char name[] = "/tmp/kirn-experiment-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) __builtin_trap();
    folder = name;
    std::atexit([] {
      std::remove((folder + "/data.dat").c_str());
      rmdir(folder.c_str());
    });
  }
  FILE* file = std::fopen((folder + "/data.dat").c_str(), "wb");
  if (file == nullptr) __builtin_trap();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  int here = open(".", O_RDONLY | O_DIRECTORY);
  if (here < 0 || chdir(folder.c_str()) != 0) __builtin_trap();
  resetBlock();
  static const double times[] = {0, 0.5, 0.25, 3, 1e6};
  volatile size_t k = 0;
  if (setjmp(stopped) == 0) {
    for (; k < sizeof times / sizeof times[0]; k = k + 1) {
      T = times[k];
      volatile double value = E1();
      (void)value;
    }
  } else if (openFile != nullptr) {
    blockClose(openFile);
  }
  if (fchdir(here) != 0) __builtin_trap();
  close(here);
  return 0;
}
