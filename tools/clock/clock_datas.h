#pragma once
// The alarms list, a field of the local data record, read and saved with it.
// (Thin for now: the alarms themselves come with the alarm screens; until then
// the hooks neither read nor write, so stored alarms are left untouched.)

class ClockDatas {
  public:
    /// Reads the stored alarms.
    void ReadData() {}
    /// Stores the alarms.
    void SaveData() {}
};
