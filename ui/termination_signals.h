// Ending the program by a signal as by the close box: SIGTERM (log-out, shut-down,
// kill), SIGHUP (the session or terminal went away) and SIGINT (Ctrl+C where it was
// started). The handler only writes a byte to a pipe; the GUI thread reads it in its
// event loop and runs the given action there, where everything may be done.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tsubasami {

class TTerminationSignals : public QObject {
 public:
  // Installs the handlers; `onSignal` runs on the GUI thread once per signal received.
  explicit TTerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
  // Puts the default actions back.
  ~TTerminationSignals() override;
  TTerminationSignals(const TTerminationSignals&) = delete;
  TTerminationSignals& operator=(const TTerminationSignals&) = delete;

 private:
  void Drain();

  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tsubasami
