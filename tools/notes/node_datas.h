#pragma once
// The notes list, a field of the local data record, read and saved with it.
// (Thin for now: the notes themselves come with the notes screens; until then
// the hooks neither read nor write, so stored notes are left untouched.)

class NodeDatas {
  public:
    /// Reads the stored notes.
    void ReadData() {}
    /// Stores the notes.
    void SaveData() {}
};
