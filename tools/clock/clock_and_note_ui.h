#pragma once
// The alarm and note pop-up buttons. Only the flag the character reads lives
// here for now; the screen itself comes with the alarms and notes.
#include "platform/engine/core/runtime.h"

class ClockAndNoteUI {
  public:
    /// True while an alarm's or a note's pop-up buttons show.
    static inline bool IsPopShowing = false;

  private:
    static inline const bool kReset_ =
        (engine::StaticResets::Add([] { IsPopShowing = false; }), true);
};
