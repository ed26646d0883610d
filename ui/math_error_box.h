// The math library's domain error report ("sqrt: DOMAIN error") as a message box.
#pragma once

namespace tsubasami {

// From now on the report is a box with the error icon and one OK button, captioned with
// the executable's file name, without an owner window and modal for the whole program.
// The computation goes on when it is closed.
void InstallMathErrorBox();
// Puts the library's default report (a line on standard error) back.
void RemoveMathErrorBox();

}  // namespace tsubasami
