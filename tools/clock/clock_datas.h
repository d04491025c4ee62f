#pragma once
// The alarms list, a section of the local data record, read and saved with it.
// (Thin for now: the alarms themselves come with the alarm screens; until then
// the hooks neither read nor write, so stored alarms are left untouched.)

#include "framework/data/local_data_manager.h"

class ClockDatas : public ILocalDataSection {
  public:
    /// Reads the stored alarms.
    void ReadData() override {}
    /// Stores the alarms.
    void SaveData() override {}
};
