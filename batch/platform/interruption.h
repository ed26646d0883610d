// The signals that ask a running batch to stop (SIGINT, SIGTERM and SIGHUP on POSIX;
// Ctrl+C, Ctrl+Break and SIGTERM on Windows), caught so that the batch can finish the
// row in hand, write its summary and only then end as the signal would have ended it.
// Nothing is caught until CatchInterruptions is called (the page never does).
#pragma once

namespace tsubasami::batch {

// From now on the signals set a flag instead of ending the program, and a read that
// waits for input returns (EINTR) so that the flag is seen.
void CatchInterruptions();

// The signal caught, or 0.
int CaughtInterruption();

// Ends the program as `signal` ends it by default (its exit status shows the signal).
[[noreturn]] void EndAsInterrupted(int signal);

}  // namespace tsubasami::batch
