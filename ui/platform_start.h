// Starting the window system: where there is no display to open the window on, the
// program says so in one line on standard error and ends with exit code 1 (a start that
// failed), instead of Qt's abort.
//
//   no DISPLAY, no WAYLAND_DISPLAY, default platform
//       -> "tsubasami: no display to open the window on (DISPLAY is not set)"
//   DISPLAY=:987 with no server there
//       -> "tsubasami: cannot open the window: could not connect to display :987"
//   QT_QPA_PLATFORM=nosuch
//       -> "tsubasami: cannot open the window: Could not find the Qt platform plugin ..."
#pragma once

#include <QString>
#include <QtGlobal>
#include <QtMessageHandler>

namespace tsubasami {

// The exit code of a start that could not open the window.
inline constexpr int kExitNoWindow = 1;

// Why the X11 platform, which Qt picks when no other is asked for, has no display:
// empty when a display is named or another platform is asked for by QT_QPA_PLATFORM.
// Looks at the environment only (Qt is given no command-line options).
QString MissingDisplay();

// Held while the application object starts the platform. Qt's messages meanwhile are
// held back; a fatal one (the platform plugin could not start) is replaced by one line
// naming the first reason Qt gave, and the process ends at once with kExitNoWindow.
// Release (or the end of the guard) passes the held messages on.
class TPlatformStartGuard {
 public:
  TPlatformStartGuard();
  ~TPlatformStartGuard();
  TPlatformStartGuard(const TPlatformStartGuard&) = delete;
  TPlatformStartGuard& operator=(const TPlatformStartGuard&) = delete;

  void Release();

 private:
  QtMessageHandler previous_ = nullptr;
  bool held_ = false;
};

}  // namespace tsubasami
