#pragma once
// What the alarm's and the note's pop-up buttons ask of the reminders built above
// them: done and later for an alarm, OK for a note. The composition root binds an
// implementation; until then a press does nothing beyond the buttons' own checks.
#include "framework/core/service.h"

class IClockAndNoteLinks {
  public:
    virtual ~IClockAndNoteLinks() = default;
    /// The alarm's done button.
    virtual void PressDone() {}
    /// The alarm's later button.
    virtual void PressLater() {}
    /// The note's button.
    virtual void PressNoteOk() {}
};
