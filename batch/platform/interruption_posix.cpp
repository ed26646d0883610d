/*
 * The handler only stores the signal number in a flag, which the program polls through
 * CaughtInterruption. EndAsInterrupted later restores the default action and raises the same
 * signal.
 */
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "batch/platform/interruption.h"

namespace tsubasami::batch {
namespace {

// A type that a signal handler may write safely; 0 means no signal yet.
volatile std::sig_atomic_t g_caught = 0;

extern "C" void OnInterruption(int signal) { g_caught = signal; }

}  // namespace

void CatchInterruptions() {
  struct sigaction action {};
  action.sa_handler = OnInterruption;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read that waits returns with EINTR
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int CaughtInterruption() { return g_caught; }

void EndAsInterrupted(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  std::raise(signal);
  // Reached only if the raised signal did not end the program; the status follows the shell's
  // convention, 130 for SIGINT (2).
  std::_Exit(128 + signal);
}

}  // namespace tsubasami::batch
