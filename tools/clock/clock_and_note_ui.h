#pragma once
// The alarm's and the note's pop-up buttons (the base layer's manager
// "ClockAndNoteUI"): done and later for an alarm, the note's button for a note, and
// the flag the character reads while they show. In the app view they close by
// themselves after 2 s; as the wallpaper they stay until pressed.
//
// The buttons are widgets a finger presses; what they do belongs to the reminders
// above, reached through Service<IClockAndNoteLinks> (clock_and_note_links.h).
#include "framework/core/base_instance.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

class ClockAndNoteUI : public BaseInstance<ClockAndNoteUI> {
  public:
    /// The alarm's two buttons (done, later) and the note's button.
    engine::Handle<engine::Object> ClockBtns, NoteBtn;

    /// True while an alarm's or a note's pop-up buttons show.
    static inline engine::PerRuntime<bool> IsPopShowing = false;
    /// The buttons showing belong to an alarm (true) or a note (false).
    static inline engine::PerRuntime<bool> isClock = false;
    static inline engine::PerRuntime<float> autoCloseTimer = 2;

    static void RegisterTemplates();
    static void ShowClockOrNoteBtns(bool clock);
    /// Hides both, sends her back to idle and closes the Android pop-up.
    static void HideAllBtns();
    /// Counts the auto-close down; true when the buttons should close now.
    static bool TickAutoClose(float deltaTime, bool isWallpaper);

    void OnClockOkBtnPressed();
    void OnClockLaterBtnPressed();
    void OnNoteOkBtnPressed();
    /// Shows the buttons the flags ask for.
    void Sync();

  protected:
    void Update() override { Sync(); }
};
