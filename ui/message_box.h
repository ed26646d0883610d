// Modal message boxes: the one way the program speaks to the user.
//
// Every box goes through an IMessageBoxService, so tests can put an observer in place of
// the real boxes. The flags are the ones the callers pass: an icon, one OK button, and
// for the math library's report a box of its own, modal for the whole application.
#pragma once

#include <QString>

namespace tsubasami {

enum TMessageBoxFlag : unsigned {
  mbOk = 0x00000,
  mbIconError = 0x00010,  // the error (stop) icon
  mbIconQuestion = 0x00020,
  mbIconWarning = 0x00030,
  mbIconInformation = 0x00040,
  mbIconMask = 0x000F0,
  mbTaskModal = 0x02000,      // no owner window; modal for every window of the program
  mbSetForeground = 0x10000,  // brought to the front
};

// The button that closed a box (the only one there is).
inline constexpr int idOk = 1;

class IMessageBoxService {
 public:
  virtual ~IMessageBoxService() = default;
  // Shows a modal box and returns the button pressed. While it is up no other window of
  // the program takes input; afterwards the window that was active is active again.
  virtual int MessageBox(const QString& text, const QString& caption, unsigned flags) = 0;
};

// The real boxes, drawn by Qt in the font of the program's window, with no icons on
// their buttons, in a dialog's frame: title and close box only (dialog_frame.h).
class TQtMessageBoxService final : public IMessageBoxService {
 public:
  int MessageBox(const QString& text, const QString& caption, unsigned flags) override;
};

}  // namespace tsubasami
