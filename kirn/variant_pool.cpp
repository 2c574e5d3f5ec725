// Worker processes for the variants of a sweep: start the compiled model in each variant's
// folder, wait for any to end, judge it by its exit code and "temp.csv".
#include "variant_pool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>

#include "progress_line.h"

namespace kirn {

namespace {

// The last non-empty line, with a trailing CR dropped so Windows line ends stay out of a reason;
// empty or blank text gives "".
std::string lastLine(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) last = line;
  }
  return last;
}

int codeOf(const ProcessResult& r) {
  // A signal wins over the exit status: signal 9 gives 137, as a shell reports it.
  if (r.signal != 0) return 128 + r.signal;
  // A negative status without a signal has no shell code of its own, so it is written as 255.
  return r.exitStatus >= 0 ? r.exitStatus : 255;
}

}  // namespace

VariantOutcome judgeVariant(FileAccess& files, const std::string& folder, int code) {
  VariantOutcome o;
  o.done = true;
  std::string errors;
  files.readFile(folder + "/stderr.txt", &errors);  // missing: nothing to quote
  // Progress lines are removed before the last line is taken, so a run ended during its progress
  // output quotes nothing rather than progress numbers.
  const std::string message = lastLine(withoutProgressLines(errors));
  if (code != 0) {
    // Checked before any quote is added, so a timed-out reason stays exactly "timed out" whatever
    // the program wrote.
    if (code == kTimedOutCode) {
      o.reason = "timed out";
      return o;
    }
    // 126 and 127 are the shell's codes for a program that could not be executed and one that was
    // not found.
    if (code == 126 || code == 127)
      o.reason = "the program could not be started in " + folder;
    else if (code > 128)
      o.reason = "killed by signal " + std::to_string(code - 128);
    else
      o.reason = "exit status " + std::to_string(code);
    if (!message.empty()) o.reason += ": " + message;
    return o;
  }
  std::string csv;
  files.readFile(folder + "/temp.csv", &csv);
  const size_t headerEnd = csv.find('\n');
  // There must be a newline after the header and some character other than CR or LF after it:
  // "T,A\n" fails, while "T,A\n0,1\n" and "T,A\n0,1" pass.
  if (headerEnd == std::string::npos ||
      csv.find_first_not_of("\r\n", headerEnd) == std::string::npos) {
    o.reason = "no results in temp.csv";
    return o;
  }
  o.ok = true;
  return o;
}

std::vector<VariantOutcome> runVariants(ProcessRunner& runner, FileAccess& files,
                                        const PoolSettings& settings,
                                        const std::vector<std::string>& folders,
                                        const std::function<void(const PoolProgress&)>& progress,
                                        const std::function<bool()>& cancelled) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  struct Running {
    size_t variant;
    Clock::time_point deadline;
    bool timedOut = false;
  };
  // One outcome per folder, in folder order; each stays not done, with an empty reason, until it
  // is finished or cancelled.
  std::vector<VariantOutcome> outcomes(folders.size());
  std::map<ProcessRunner::Handle, Running> running;
  PoolProgress p;
  p.total = static_cast<int>(folders.size());
  // Zero or negative workers still run the variants one at a time.
  const int workers = std::max(1, settings.workers);
  const bool limited = settings.timeoutSeconds > 0;
  // Converted once; without a limit the deadlines built from it are never read.
  const auto limit = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(settings.timeoutSeconds));
  auto isCancelled = [&] { return cancelled && cancelled(); };
  // Every variant that ends, ok or not, passes through here exactly once, so p.done counts it and
  // progress is called once per variant; cancelled variants never pass here.
  auto finish = [&](size_t k, const VariantOutcome& outcome) {
    outcomes[k] = outcome;
    ++p.done;
    if (!outcome.ok) ++p.failed;
    p.elapsedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (progress) progress(p);
  };

  size_t next = 0;
  while (next < folders.size() || !running.empty()) {
    // The cancel check comes before each start, so no variant starts once it reads true; otherwise
    // starts go on while a worker is free and folders remain.
    while (!isCancelled() && next < folders.size() && static_cast<int>(running.size()) < workers) {
      ProcessCommand command{{settings.program}, settings.sweepFolder + "/" + folders[next]};
      command.outputFile = "stdout.txt";
      command.errorFile = "stderr.txt";
      const ProcessRunner::Handle handle = runner.start(command);
      // A failed start is finished at once and takes no worker, so the loop goes straight on to
      // the next folder.
      if (handle == 0) {
        VariantOutcome o;
        o.done = true;
        o.reason = "the program could not be started in " + folders[next];
        finish(next, o);
      } else {
        running[handle] = {next, Clock::now() + limit};
      }
      ++next;
    }
    if (isCancelled()) {
      // Every running program is stopped, then each is waited out with no time limit so none is
      // left running when the pool returns; a 0 handle just loops.
      for (auto& [handle, r] : running) runner.stop(handle);
      ProcessResult ignored;
      while (!running.empty()) {
        const ProcessRunner::Handle handle = runner.waitAny(-1, &ignored);
        if (handle != 0) running.erase(handle);
      }
      // Variants still not done, whether running or never started, are marked cancelled; finished
      // ones keep their outcomes.
      for (VariantOutcome& o : outcomes)
        if (!o.done) o.reason = "cancelled";
      break;
    }
    // Reached when every start in this round failed; the loop head then starts more variants or
    // ends.
    if (running.empty()) continue;

    // -1 waits with no limit; with a limit the wait lasts until the earliest deadline, clamped at
    // zero so an overdue run is handled at once.
    double wait = -1;
    if (limited) {
      auto first = std::min_element(running.begin(), running.end(), [](auto& a, auto& b) {
                     return a.second.deadline < b.second.deadline;
                   })->second.deadline;
      wait = std::max(0.0, std::chrono::duration<double>(first - Clock::now()).count());
    }
    ProcessResult result;
    const ProcessRunner::Handle handle = runner.waitAny(wait, &result);
    // Handle 0: each run past its deadline is stopped once (timedOut keeps it from a second stop),
    // and its ending comes back through a later waitAny.
    if (handle == 0) {
      // The time is up for some (or a signal came: the loop looks at cancelled()).
      const auto now = Clock::now();
      for (auto& [h, r] : running)
        if (limited && !r.timedOut && r.deadline <= now) {
          r.timedOut = true;
          runner.stop(h);
        }
      continue;
    }
    auto it = running.find(handle);
    // A handle the pool is not waiting on is ignored.
    if (it == running.end()) continue;
    const Running r = it->second;
    running.erase(it);
    const std::string& folder = folders[r.variant];
    // A result marked cancelled, unless the pool stopped that run for its time limit, is not
    // judged: no status, no progress call, and the variant stays not done.
    if (result.cancelled && !r.timedOut) {
      outcomes[r.variant].reason = "cancelled";
      continue;
    }
    // A run stopped for its time limit is recorded as 124, whatever its own result says.
    const int code = r.timedOut ? kTimedOutCode : codeOf(result);
    VariantOutcome o;
    // The status is written first so the folder records the code judged here; if the write fails,
    // the variant fails with that reason and is not judged.
    if (!files.writeFile(folder + "/status", std::to_string(code) + "\n")) {
      o.done = true;
      o.reason = "cannot write " + folder + "/status";
    } else {
      o = judgeVariant(files, folder, code);
    }
    finish(r.variant, o);
  }
  return outcomes;
}

std::string progressLine(const PoolProgress& p, int width) {
  // An integer share of the bar: 100 of 400 at width 8 fills 2 cells; with a total of 0 the bar is
  // full.
  int filled = p.total > 0 ? p.done * width / p.total : width;
  std::string bar = "[" + std::string(filled, '=') + std::string(width - filled, ' ') + "] ";
  std::ostringstream line;
  line << bar << p.done << "/" << p.total << " done, " << p.failed << " failed, ";
  // No estimate before the first variant ends, and none once all have ended.
  if (p.done == 0 || p.done == p.total) {
    line << (p.done == p.total ? "finished" : "--:-- left");
    return line.str();
  }
  // Mean seconds per finished variant times those left, rounded: 20 s / 100 * 300 = 60 s, printed
  // "01:00 left".
  long left = static_cast<long>(p.elapsedSeconds / p.done * (p.total - p.done) + 0.5);
  char clock[32];
  // Minutes are not folded into hours, so two hours left reads "120:00 left".
  std::snprintf(clock, sizeof clock, "%02ld:%02ld left", left / 60, left % 60);
  line << clock;
  return line.str();
}

}  // namespace kirn
