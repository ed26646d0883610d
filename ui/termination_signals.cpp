/*
 * Carries termination signals from the handler to the event loop through a pipe. The constructor
 * sets up pipe, notifier and handlers in that order, NoteSignal writes a byte, and Drain reads it
 * and runs the action. The pipe is a single global pair, so only one such object may exist at a
 * time.
 */
#include "ui/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "ui/startup_report.h"

namespace tsubasami {
namespace {

constexpr int kHandledSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The self-pipe: [0] read by the GUI thread, [1] written by the handler.
int signalPipe[2] = {-1, -1};

// Async-signal-safe: one write, errno kept for the interrupted code.
extern "C" void NoteSignal(int /*signal*/) {
  const int savedErrno = errno;
  const char byte = 1;
  // The pipe does not block. If it is full the byte is lost, but those already waiting wake the
  // reader anyway.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // System calls that a signal interrupts are restarted where possible instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  // On failure notifier_ stays null and the signals keep their actions; the destructor then has
  // nothing to undo.
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    qCWarning(lcStartup, "%s", qUtf8Printable(NoSignalWatchText()));
    return;
  }
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TTerminationSignals::Drain);
  for (const int signal : kHandledSignals) SetAction(signal, NoteSignal);
}

TTerminationSignals::~TTerminationSignals() {
  if (!notifier_) return;
  // Handlers go before the pipe closes, so none can write to a closed descriptor.
  for (const int signal : kHandledSignals) SetAction(signal, SIG_DFL);
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

// Empties the pipe, then acts once: three signals waiting together give one call.
void TTerminationSignals::Drain() {
  char bytes[16];
  bool received = false;
  while (read(signalPipe[0], bytes, sizeof bytes) > 0) received = true;
  if (received && onSignal_) onSignal_();
}

}  // namespace tsubasami
