#pragma once
// The alarm's and the note's pop-up buttons: which show, and the flag the
// character reads while they do. In the app view they close by themselves
// after 2 s; as the wallpaper they stay until pressed.
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

class ClockAndNoteUI {
  public:
    /// True while an alarm's or a note's pop-up buttons show.
    static inline engine::PerRuntime<bool> IsPopShowing = false;
    /// The buttons showing belong to an alarm (true) or a note (false).
    static inline engine::PerRuntime<bool> isClock = false;
    static inline engine::PerRuntime<float> autoCloseTimer = 2;

    static void ShowClockOrNoteBtns(bool clock);
    /// Hides both, sends her back to idle and closes the Android pop-up.
    static void HideAllBtns();
    /// Counts the auto-close down; true when the buttons should close now.
    static bool TickAutoClose(float deltaTime, bool isWallpaper);

  private:
};
