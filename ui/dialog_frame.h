// A message box's frame: the window manager is asked for a dialog's decorations only, a
// title bar with the close box, and for no minimize, maximize or resize; the box keeps
// its own fixed size. Qt's window flags say so for any platform; on X11, where Qt's
// Motif hints also offer resizing, the hints are written exactly:
//   _MOTIF_WM_HINTS  flags functions|decorations, functions move|close,
//                    decorations border|title|menu
// (A window manager that keeps buttons of its own on every dialog, as openbox does,
// still draws them.)
#pragma once

class QWidget;

namespace tsubasami {

// Call before the box is shown.
void AskForDialogFrame(QWidget& box);

// Call once the box is on the screen (Qt writes its own hints as it shows a window).
void WriteDialogFrameHints(const QWidget& box);

}  // namespace tsubasami
