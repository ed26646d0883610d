// What a screen reader is told of a picture control (TImage): a graphic with the
// control's title as its name and the control's description. They are handed over only
// when a reader asks, so a window without a reader pays nothing for them at start-up
// (QWidget's accessible texts would start the accessibility bridge before the first
// paint; the edit boxes take their names from their buddy labels for the same reason).
#pragma once

namespace tsubasami {

// Makes Qt's accessibility ask us about TImage controls; safe to call more than once.
void InstallImageAccessibility();

}  // namespace tsubasami
