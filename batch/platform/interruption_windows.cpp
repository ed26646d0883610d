#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "batch/platform/interruption.h"

namespace tsubasami::batch {
namespace {

volatile std::sig_atomic_t g_caught = 0;

extern "C" void OnInterruption(int signal) {
  g_caught = signal;
  std::signal(signal, OnInterruption);  // the C runtime resets the handler each time
}

}  // namespace

void CatchInterruptions() {
  for (const int signal : {SIGINT, SIGTERM, SIGBREAK}) std::signal(signal, OnInterruption);
}

int CaughtInterruption() { return g_caught; }

// The C runtime's default for these signals ends the program with status 3.
void EndAsInterrupted(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(3);
}

}  // namespace tsubasami::batch
