#pragma once
// The notes: one record per note with an optional reminder time, and the list, a
// section of the local data record read and saved with it. Note n is stored
// under "key_<n>_time", "key_<n>_text" and "key_<n>_isComplete"; the count under
// "node_idCount". Every note is mirrored to the Android side under its id, which
// is handed out afresh at each start and never 99 (the alarm's id there).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/local_data_manager.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/core/datetime.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

class NodeData : public IBaseData {
  public:
    static inline engine::PerRuntime<int> nextId = 1;
    /// Moves on whenever a note's time or completion may have changed, so that a
    /// list knows its next due time has to be found again.
    static inline engine::PerRuntime<uint64_t> revision = 0;

    explicit NodeData(bool IsClock = false);

    int id;
    std::string text;
    /// "Y-MM-DD hh:mm:ss", or "" for no reminder.
    std::string timeString;
    bool isComplete = false;
    int key = 0;
    /// timeString parsed; none while there is no (readable) time.
    std::optional<engine::DateTime> reminderTime;

    /// Seconds from `now` to the reminder, by the calendar; none without a time.
    std::optional<int64_t> timeSpace(engine::DateTime now) const;
    /// A pending reminder whose time has come.
    bool IsDue(engine::DateTime now) const;

    void SetText(const std::string& value);
    /// Sets the reminder time ("" removes it, on the Android side too).
    void SetTime(const std::string& value, engine::DateTime now);
    void SetComplete();
    void SaveData() { SaveData(key); }
    void SaveData(int index);
    void ReadData(int index);

  private:
    void ParseTime();
};

class NodeDatas : public ILocalDataSection {
  public:
    std::vector<NodeData> datas;

    /// Reads "node_idCount" notes and hands each to the Android side.
    void ReadData() override;
    void SaveData() override;
    void AddData(const NodeData& data);
    /// Removes the note of that id when present, stores the list and withdraws it
    /// from the Android side.
    void RemoveData(int id);
    NodeData* Find(int id);
    /// The first pending note whose time has come, or nullptr. Checked every
    /// frame: it looks at the list only once the earliest pending time has come.
    NodeData* FirstDue(engine::DateTime now);

  private:
    /// Finds the earliest pending reminder time again when the notes changed
    /// (through their own setters or this list's) since it was last found.
    void RefreshNextDue();

    std::optional<engine::DateTime> nextDue_;
    uint64_t seenRevision_ = 0;
    const NodeData* seenData_ = nullptr;
    size_t seenSize_ = 0;
    bool seen_ = false;
};
