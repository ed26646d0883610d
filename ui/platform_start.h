// Starting the window system: where there is no display to open the window on, the
// program says so in one line on standard error (in Japanese under a Japanese locale,
// startup_report.h) and ends with exit code 1 (a start that failed), instead of Qt's
// abort.
//
//   no DISPLAY, no WAYLAND_DISPLAY, default platform
//       -> "tsubasami: no display to open the window on (DISPLAY is not set)"
//   DISPLAY=:987 with no server there
//       -> "tsubasami: cannot open the window: could not connect to display :987"
//   QT_QPA_PLATFORM=nosuch
//       -> "tsubasami: cannot open the window: Could not find the Qt platform plugin ..."
//   QT_QPA_PLATFORM=linuxfb with no framebuffer (a platform without a screen)
//       -> "tsubasami: cannot open the window: no screens available"
#pragma once

#include <QString>
#include <QtGlobal>
#include <QtMessageHandler>

namespace tsubasami {

// The exit code of a start that could not open the window.
inline constexpr int kExitNoWindow = 1;

// Whether the X11 platform, which Qt picks when no other is asked for, has no display
// (DISPLAY is not set): false when a display is named or another platform is asked for
// by QT_QPA_PLATFORM. Looks at the environment only (Qt is given no command-line
// options).
bool MissingDisplay();

// Says that there is no display to open the window on, in one line; the caller ends
// with kExitNoWindow.
void ReportMissingDisplay();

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

  // Call once the application object exists: a platform that started without any
  // screen (linuxfb with no framebuffer) cannot show a window either, and ends the
  // process as a platform that failed to start does.
  void RequireScreen();
  void Release();

 private:
  QtMessageHandler previous_ = nullptr;
  bool held_ = false;
};

}  // namespace tsubasami
