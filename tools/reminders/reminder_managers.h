#pragma once
// The alarms and notes while the program runs: when an alarm's moment comes she
// dances and says the time, with the alarm's buttons; when a note is due she
// says it in an OK bubble, with the note's button.
#include "framework/core/base_instance.h"
#include "tools/clock/clock_and_note_links.h"
#include "tools/clock/clock_schedule.h"

class ClockDatas;
class NodeDatas;

class ClockManager : public BaseInstance<ClockManager> {
  public:
    static void RegisterTemplates();
    /// The record's alarm list, or nullptr while the record does not exist.
    static ClockDatas* Datas();

    ClockSchedule schedule;

    /// Recomputes the next moment from the list (after an edit or the done button).
    void UpdateNextClock();
    /// The later button: the next moment is now + `min` minutes.
    void AddMinites(int min);
    /// The pop-up's buttons: done, later by 10 minutes, and the note's.
    void PressDone();
    void PressLater();
    void PressNoteOk();

  protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void CloseButtons();
};

/// The pop-up's buttons act through the alarm's manager of the running app (none:
/// nothing happens). The composition root binds it.
class ReminderButtonLinks : public IClockAndNoteLinks {
  public:
    void PressDone() override;
    void PressLater() override;
    void PressNoteOk() override;
};

class NoteManager : public BaseInstance<NoteManager> {
  public:
    static void RegisterTemplates();
    static NodeDatas* Datas();

  protected:
    void Update() override;
};
