// The signal handler of kirn; see interrupt.h.
#include "interrupt.h"

#include <signal.h>

#include "process_runner.h"

namespace kirn {

namespace {

volatile sig_atomic_t gSignal = 0;
ProcessRunner* gRunner = nullptr;

void onSignal(int signal) {
  if (gSignal == 0) gSignal = signal;
  // cancel() only sets an atomic flag and sends a kill: safe in a handler.
  if (gRunner != nullptr) gRunner->cancel();
}

}  // namespace

void installInterruptHandler(ProcessRunner* runner) {
  gRunner = runner;
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked wait returns to look at the flag
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

int interruptSignal() { return gSignal; }

int interruptedExitStatus() { return gSignal != 0 ? 128 + gSignal : 0; }

}  // namespace kirn
