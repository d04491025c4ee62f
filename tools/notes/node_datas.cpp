/*
 * Keeps the notes in stored values and passes their changes to the Android side under each note's
 * id. Setting, reading or saving a note moves a shared revision counter whenever its time or
 * completion may differ. FirstDue relies on that counter: it finds the earliest pending time again
 * after a change and searches the notes only once that time has come. A note's position in the
 * list is its storage key, so saving the list renumbers the notes.
 */
#include "tools/notes/node_datas.h"

#include <algorithm>

#include "framework/data/data_util.h"
#include "platform/engine/core/log.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
std::string Key(int n, const char* suffix) {
    return "key_" + std::to_string(n) + suffix;
}
LiveWallpaperManagerDroid& Droid() {
    return *LiveWallpaperManagerDroid::Instance();
}
}  // namespace

NodeData::NodeData(bool /*IsClock*/) {
    // The ids run 1 to 98, then go on at 100. Copies keep the id, which is how a copy is matched
    // to its note in the list.
    if (nextId == 99) ++nextId;  // 99 is the alarm's id on the Android side
    id = nextId++;
}

std::optional<int64_t> NodeData::timeSpace(engine::DateTime now) const {
    if (timeString.empty() || !reminderTime) return std::nullopt;
    return reminderTime->MsSince(now) / 1000;
}

bool NodeData::IsDue(engine::DateTime now) const {
    const auto left = timeSpace(now);
    return !isComplete && left && *left <= 0;
}

void NodeData::ParseTime() {
    ++*revision;
    reminderTime.reset();
    if (timeString.empty()) return;
    reminderTime = engine::DateTime::Parse(timeString);
    if (!reminderTime) engine::Log::Warning("note time not readable: " + timeString);
}

void NodeData::SetText(const std::string& value) {
    text = value;
    engine::Log::Info("*****node===>进入SetText，text：" + value);
    Droid().SetAlertStr(id, value);
}

void NodeData::SetTime(const std::string& value, engine::DateTime now) {
    const bool had = !timeString.empty();
    ++*revision;
    timeString = value;
    if (value.empty()) {
        // Removing the time removes the reminder, here and on the Android side.
        reminderTime.reset();
        if (had) Droid().SetNoteTime(id, "");
        return;
    }
    isComplete = false;
    ParseTime();
    const auto left = timeSpace(now);
    // A time that is already past or cannot be read counts as complete at once, so the note does
    // not fall due. Exactly now leaves 0 seconds and is past too.
    isComplete = !left || *left <= 0;
    Droid().SetNoteTime(id, value);
}

void NodeData::SetComplete() {
    isComplete = true;
    ++*revision;
    SaveData(key);
}

void NodeData::SaveData(int index) {
    key = index;
    DataUtil::SetString(Key(index, "_time"), timeString);
    DataUtil::SetString(Key(index, "_text"), text);
    DataUtil::SetBool(Key(index, "_isComplete"), isComplete);
    ParseTime();
}

void NodeData::ReadData(int index) {
    key = index;
    timeString = DataUtil::GetString(Key(index, "_time"), "");
    text = DataUtil::GetString(Key(index, "_text"), "");
    isComplete = DataUtil::GetBoolOrDefault(Key(index, "_isComplete"), false);
    ParseTime();
}

void NodeDatas::ReadData() {
    ++*NodeData::revision;
    datas.clear();
    const int count = std::max(0, DataUtil::GetInt("node_idCount", 0));
    for (int n = 0; n < count; ++n) {
        NodeData data;
        data.ReadData(n);
        Droid().AddNote(data.id, data.timeString, data.text);
        datas.push_back(data);
    }
}

void NodeDatas::SaveData() {
    DataUtil::SetInt("node_idCount", static_cast<int>(datas.size()));
    for (size_t i = 0; i < datas.size(); ++i) datas[i].SaveData(static_cast<int>(i));
}

void NodeDatas::AddData(const NodeData& data) {
    ++*NodeData::revision;
    datas.push_back(data);
    Droid().AddNote(data.id, data.timeString, data.text);
    SaveData();
}

void NodeDatas::RemoveData(int id) {
    auto it =
        std::find_if(datas.begin(), datas.end(), [id](const NodeData& d) { return d.id == id; });
    if (it == datas.end()) return;
    ++*NodeData::revision;
    datas.erase(it);
    // Renumbers the rest: with the middle of three notes removed, the last moves from key 2 to key
    // 1, and the stored count of 2 keeps the old key 2 values from being read.
    SaveData();
    Droid().RemoveNote(id);
}

// The result points into the vector, so adding or removing a note can invalidate it.
NodeData* NodeDatas::Find(int id) {
    for (auto& d : datas)
        if (d.id == id) return &d;
    return nullptr;
}

void NodeDatas::RefreshNextDue() {
    // The array's address and size are compared too, which also notices a list that grew or shrank
    // without the counter moving.
    if (seen_ && seenRevision_ == *NodeData::revision && seenData_ == datas.data() &&
        seenSize_ == datas.size())
        return;
    nextDue_.reset();
    // These conditions must match IsDue, or a note could be due while FirstDue sees nothing
    // pending.
    for (const auto& d : datas)
        if (!d.isComplete && !d.timeString.empty() && d.reminderTime &&
            (!nextDue_ || *d.reminderTime < *nextDue_))
            nextDue_ = d.reminderTime;
    seen_ = true;
    seenRevision_ = *NodeData::revision;
    seenData_ = datas.data();
    seenSize_ = datas.size();
}

NodeData* NodeDatas::FirstDue(engine::DateTime now) {
    RefreshNextDue();
    // Every pending note is due no sooner than the earliest one.
    if (!nextDue_ || !(nextDue_->MsSince(now) / 1000 <= 0)) return nullptr;
    // The search goes by list order, not by time: of two due notes the one nearer the front is
    // returned.
    for (auto& d : datas)
        if (d.IsDue(now)) return &d;
    return nullptr;
}
