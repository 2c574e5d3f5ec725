// Ctrl-C, SIGTERM and SIGHUP for kirn: the signal is noted, the programs kirn started are
// ended, and kirn leaves with 128 + the signal's number once it has tidied up.
#pragma once

class ProcessRunner;

namespace kirn {

/// From now on SIGINT, SIGTERM and SIGHUP set the flag that interruptSignal() reads, and
/// cancel the program `runner` is waiting for (when given). Blocking calls return early
/// (no SA_RESTART), so a waiting loop can look at the flag.
void installInterruptHandler(ProcessRunner* runner = nullptr);

/// The first signal that arrived, 0 when none did.
int interruptSignal();
inline bool interrupted() { return interruptSignal() != 0; }

/// The exit status after an interrupt, as a shell reports a program ended by the signal:
/// 130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP.
int interruptedExitStatus();

}  // namespace kirn
