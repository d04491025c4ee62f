#pragma once
// The notes list, a section of the local data record, read and saved with it.
// (Thin for now: the notes themselves come with the notes screens; until then
// the hooks neither read nor write, so stored notes are left untouched.)

#include "framework/data/local_data_manager.h"

class NodeDatas : public ILocalDataSection {
  public:
    /// Reads the stored notes.
    void ReadData() override {}
    /// Stores the notes.
    void SaveData() override {}
};
