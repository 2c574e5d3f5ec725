// The real kirn run killed at random points of 50 runs: its simulation program, its compiler
// or kirn itself. Whatever is killed when, the filed result is never a partial one and an
// earlier good file is never changed. The seed is printed; KIRN_KILL_SEED repeats a draw.
// This test process becomes the subreaper of what kirn starts, so that every process it
// looks at or kills is one of its own descendants.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Process {
  pid_t pid;
  std::string name;
};

/// The parent of `pid`, or 0 when it is gone.
pid_t parentOf(const std::string& pid) {
  const std::string stat = readAll("/proc/" + pid + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 > stat.size()) return 0;
  std::istringstream rest(stat.substr(close + 2));
  std::string state;
  pid_t parent = 0;
  rest >> state >> parent;
  return parent;
}

/// Every process below this one, with its command name: one pass over /proc for the parents.
std::vector<Process> descendants() {
  std::multimap<pid_t, pid_t> children;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    children.emplace(parentOf(name), std::stoi(name));
  }
  std::vector<Process> found;
  std::vector<pid_t> open{getpid()};
  while (!open.empty()) {
    const pid_t parent = open.back();
    open.pop_back();
    const auto [from, to] = children.equal_range(parent);
    for (auto it = from; it != to; ++it) {
      std::string comm = readAll("/proc/" + std::to_string(it->second) + "/comm");
      while (!comm.empty() && comm.back() == '\n') comm.pop_back();
      found.push_back({it->second, comm});
      open.push_back(it->second);
    }
  }
  return found;
}

/// End what is left below this process and wait for it.
void endDescendants() {
  for (int round = 0; round < 100; ++round) {
    const std::vector<Process> left = descendants();
    for (const Process& p : left) kill(p.pid, SIGKILL);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    if (left.empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class RandomKill : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/kirn-kill-XXXXXX";
    dir = mkdtemp(name);
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // The RC example with a step a hundred times finer: its simulation lasts long enough to be
    // killed while it writes.
    std::string kir = readAll(std::string(KIRN_EXAMPLES_DIR) + "/rc.KIR");
    const std::size_t at = kir.find("1.00000E-06");
    ASSERT_NE(at, std::string::npos);
    kir.replace(at, 11, "1.00000E-08");
    std::ofstream(dir / "rc.KIR", std::ios::binary) << kir;
  }
  void TearDown() override {
    endDescendants();
    fs::remove_all(dir);
  }

  /// Start kirn run in the scratch folder; its process id.
  pid_t startRun() {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      if (!freopen("/dev/null", "w", stdout) || !freopen("err.txt", "a", stderr)) _exit(126);
      const std::string path =
          fs::path(CKIRN3_PATH).parent_path().string() + ":" + std::getenv("PATH");
      setenv("PATH", path.c_str(), 1);
      setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
      const char* argv[] = {KIRN_PATH, "run", "rc.KIR", "--folder", "w", "--out", "good", nullptr};
      execv(KIRN_PATH, const_cast<char* const*>(argv));
      _exit(127);
    }
    return pid;
  }

  fs::path dir;
};

TEST_F(RandomKill, NoFiledResultIsEverPartialAndNoGoodFileChanges) {
  const pid_t first = startRun();
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readAll(dir / "err.txt");
  const fs::path good = dir / "w/Csv/good.csv";
  const std::string reference = readAll(good);
  ASSERT_EQ(std::count(reference.begin(), reference.end(), '\n'), 502);

  std::random_device device;
  const char* given = std::getenv("KIRN_KILL_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : device();
  std::printf("random kill seed %u (KIRN_KILL_SEED=%u repeats it)\n", seed, seed);
  std::fflush(stdout);  // before the forks, which would each write it again
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 draw(seed);

  const std::set<std::string> compilers = {"cc", "gcc", "cc1", "as", "collect2", "ld", "sh"};
  int hits[3] = {0, 0, 0};
  for (int run = 0; run < 50; ++run) {
    const int target = static_cast<int>(draw() % 3);  // 0 the simulation, 1 the compiler, 2 kirn
    const int delayMs = static_cast<int>(draw() % (target == 2 ? 1500 : 40));
    const int signal = target == 2 && draw() % 2 ? SIGTERM : SIGKILL;
    SCOPED_TRACE("run " + std::to_string(run) + " target " + std::to_string(target) + " delay " +
                 std::to_string(delayMs) + " ms signal " + std::to_string(signal));
    const pid_t kirn = startRun();
    const auto start = std::chrono::steady_clock::now();
    pid_t victim = target == 2 ? kirn : 0;
    while (victim == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      if (waitpid(kirn, &status, WNOHANG) == kirn) break;  // ended before its target showed
      for (const Process& p : descendants())
        if (target == 0 ? p.name == "temp" : compilers.count(p.name) != 0) victim = p.pid;
      if (victim == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (victim != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      if (kill(victim, signal) == 0) ++hits[target];
    }
    waitpid(kirn, &status, 0);  // at once when it was reaped above
    endDescendants();           // what a killed kirn left running

    EXPECT_EQ(readAll(good), reference) << "the good result is whole and unchanged";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / "w/Csv", ec)) {
      const std::string name = entry.path().filename().string();
      const bool writing =
          name.front() == '.' && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
      EXPECT_TRUE(name == "good.csv" || name == "good.partial.csv" || writing)
          << "filed as something else: " << name;
    }
  }
  std::printf("killed: %d simulations, %d compilers, %d times kirn\n", hits[0], hits[1], hits[2]);
  EXPECT_GT(hits[0] + hits[1] + hits[2], 25) << "most runs were hit somewhere";
}

}  // namespace
