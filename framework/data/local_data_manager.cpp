/*
 * Keeps the player's local state in memory and mirrors it to the preference store through
 * DataUtil. OnInit loads it with ReadData, which must come before a save, since SaveData writes
 * the in-memory values over the stored ones. Gold, mood, energy, best score and update chance are
 * stored by their own setters; the unlock lists, trial list and guide count go out with SaveData.
 * Named sections add further data: their factories must be registered before the manager is
 * constructed, and they are then read and saved along with it. Update polls the clock and
 * announces a new day.
 */
#include "framework/data/local_data_manager.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <stdexcept>

#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"

namespace {
const engine::Template kTemplate{
    "LocalDataManager", [](engine::Object& root) { root.AddComponent<LocalDataManager>(); }};

// Shared by ReadData and StoreDoubleGoldEnd, which must use the same key.
constexpr const char* kDoubleGoldKey = "double_gold_end_time";
constexpr float kNewDayCheckSeconds = 5.0f;

engine::DateTime Now() {
    return engine::Runtime::Current().clock().LocalNow();
}

void AddWhenAbsent(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

// TryUseSkin adds this text to the trial list and OverTryUseSkin searches for it, so both have to
// build it here.
std::string TrialEntry(SkinTypeEnum typeEnum, int skinId) {
    return engine::EnumName(typeEnum) + "|" + std::to_string(skinId);
}
}  // namespace

void LocalDataManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

namespace {
// Created on first use, so registering works even from static initialisers in other source files.
std::vector<std::pair<std::string, LocalDataManager::SectionFactory>>& SectionFactories() {
    static std::vector<std::pair<std::string, LocalDataManager::SectionFactory>> factories;
    return factories;
}
}  // namespace

void LocalDataManager::RegisterSection(const std::string& name, SectionFactory make) {
    auto& factories = SectionFactories();
    for (auto& [known, factory] : factories)
        if (known == name) {
            // Registering a known name swaps the factory in place and keeps its position, so the
            // order in which sections are built, read and saved does not change. Managers that
            // already exist keep the section they have.
            factory = std::move(make);
            return;
        }
    factories.emplace_back(name, std::move(make));
}

namespace {
unsigned long long NextSerial() {
    static std::atomic<unsigned long long> next{1};
    // Relaxed order is enough because only the uniqueness of the number matters, not the order of
    // other memory accesses. Numbering starts at 1.
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// The pointer stays owned by this manager, so it must not be deleted or kept beyond the manager's
// life. An unknown name gives null.
ILocalDataSection* LocalDataManager::Section(const std::string& name) const {
    for (const auto& [known, section] : sections)
        if (known == name) return section.get();
    return nullptr;
}

LocalDataManager::LocalDataManager() : serial_(NextSerial()) {
    // Now() needs a current runtime, so without one the field keeps its initial value.
    if (engine::Runtime::HasCurrent()) doubleGoldEndTime = Now();
    // An empty factory, or one that returns null, simply adds no section.
    for (const auto& [name, make] : SectionFactories())
        if (auto section = make ? make() : nullptr) sections.emplace_back(name, std::move(section));
}

// The table that both ReadData and SaveData walk, so a kind added here is loaded and stored
// without further code. The array is static because the returned span only points at it.
std::span<const LocalDataManager::UnlockList> LocalDataManager::UnlockLists() {
    static constexpr UnlockList kLists[] = {
        {SkinTypeEnum::Hair, "hair_unlock_ids", "role_skin_hair"},
        {SkinTypeEnum::Clothes, "clothes_unlock_ids", "role_skin_clothes"},
        {SkinTypeEnum::Shoes, "shoes_unlock_ids", "role_skin_shoes"},
        {SkinTypeEnum::BackgroundNew, "background_unlock_ids_2", nullptr},
        {SkinTypeEnum::Accessory, "accessory_unlock_ids", "role_skin_accessory"},
        {SkinTypeEnum::Pet, "pet_unlock_ids", nullptr},
        {SkinTypeEnum::DanceAnim, "dance_unlock_ids", nullptr},
    };
    return kLists;
}

void LocalDataManager::OnInit() {
    ReadData();
}

void LocalDataManager::ReadData() {
    doubleGoldEndTimeString = DataUtil::GetString(kDoubleGoldKey);
    if (doubleGoldEndTimeString.empty()) {
        // An end equal to now means that the bonus is over as soon as the clock moves on.
        doubleGoldEndTime = Now();
    } else {
        MLog::Log("doubleGoldEndTimeString " + doubleGoldEndTimeString);
        if (auto parsed = engine::DateTime::Parse(doubleGoldEndTimeString)) {
            doubleGoldEndTime = *parsed;
        } else {
            // An unreadable text must not stop start-up: treat it as no bonus stored.
            MLog::Error("unreadable double_gold_end_time '" + doubleGoldEndTimeString +
                        "', read as missing");
            // Only the copy in memory is cleared. The stored text stays until StoreDoubleGoldEnd
            // replaces it, so each start logs the error again.
            doubleGoldEndTimeString.clear();
            doubleGoldEndTime = Now();
        }
    }

    for (const UnlockList& list : UnlockLists()) {
        const SkinTypeEnum kind = list.kind;
        std::vector<int> ids = DataUtil::GetIntList(list.key);
        // Each kind has free items that must be present. Shoes, Pet and DanceAnim always regain 0
        // and BackgroundNew 0, 1 and 2, while the default kinds get 0 only when nothing is stored.
        // Example: a stored {5} stays {5} for Hair but becomes {5, 0} for Pet, and {7, 1} becomes
        // {7, 1, 0, 2} for BackgroundNew.
        switch (kind) {
            case SkinTypeEnum::Shoes:
                AddWhenAbsent(ids, 0);
                break;
            case SkinTypeEnum::BackgroundNew:
                if (ids.empty()) ids = {0, 1, 2};
                for (int id : {0, 1, 2}) AddWhenAbsent(ids, id);
                break;
            case SkinTypeEnum::Pet:
            case SkinTypeEnum::DanceAnim:
                if (ids.empty()) ids = {0};
                AddWhenAbsent(ids, 0);
                break;
            default:  // Hair, Clothes, Accessory
                if (ids.empty()) ids = {0};
                break;
        }
        unlockIds_[kind] = std::move(ids);
    }

    tryuseList = DataUtil::GetStringList("tryuseList");
    tofuGuideCount = DataUtil::GetInt("tofuGuideCount", 0);
    // The stored number is inverted against its key name: 0 means music on, so a missing key
    // leaves it on.
    musicOff = DataUtil::GetInt("musicEnable", 0);
    gold = DataUtil::GetInt("gold", 100);
    moodValue = DataUtil::GetInt("moodValue", 50);
    energyValue = DataUtil::GetInt("energyValue", 50);
    maxScore = DataUtil::GetInt("maxScore", 0);
    RandomUpdateChance = DataUtil::GetInt("RandomUpdateChance", 6);
    // Sections come last, when the manager's own fields are already loaded.
    for (auto& [name, section] : sections) section->ReadData();
}

void LocalDataManager::SaveData() {
    for (auto& [name, section] : sections) section->SaveData();
    // operator[] creates an empty list for a kind not loaded yet, so a save before ReadData would
    // replace the stored ids with none.
    for (const UnlockList& list : UnlockLists())
        DataUtil::SetIntList(list.key, unlockIds_[list.kind]);
    DataUtil::SetInt("tofuGuideCount", tofuGuideCount);
    DataUtil::SetInt("musicEnable", musicOff);
    DataUtil::SetStringList("tryuseList", tryuseList);
}

void LocalDataManager::ChangeGold(int delta) {
    // Widened so that a large gain or loss cannot overflow before the floor.
    long long next = static_cast<long long>(gold) + delta;
    // Example: gold 30 with delta -50 gives -20, stored as 0. A sum above INT32_MAX stops at that
    // value, so the cast back to int is exact.
    gold = static_cast<int>(std::clamp<long long>(next, 0, INT32_MAX));
    DataUtil::SetInt("gold", gold);
}

void LocalDataManager::SetMood(int value) {
    // Mood has a floor but no ceiling, unlike energy, which is kept within 0 to 100.
    moodValue = std::max(0, value);
    DataUtil::SetInt("moodValue", moodValue);
}

void LocalDataManager::SetEnergy(int value) {
    energyValue = std::clamp(value, 0, 100);
    DataUtil::SetInt("energyValue", energyValue);
}

void LocalDataManager::SetMaxScore(int score) {
    // A lower score leaves the record alone; an equal one is just written again.
    if (score < maxScore) return;
    maxScore = score;
    DataUtil::SetInt("maxScore", maxScore);
}

void LocalDataManager::ChangeRandomUpdateChance(int num) {
    long long next = static_cast<long long>(RandomUpdateChance) + num;
    RandomUpdateChance = static_cast<int>(std::clamp<long long>(next, 0, INT32_MAX));
    DataUtil::SetInt("RandomUpdateChance", RandomUpdateChance);
}

void LocalDataManager::TofuGuide() {
    ++tofuGuideCount;
    SaveData();
}

void LocalDataManager::FlipMusicSwitch() {
    // Read before the switch is changed, because both the event name and the new state depend on
    // the old one.
    const bool on = musicEnable();
    Analytics().SendEvent(on ? "btn_close_music" : "btn_open_music");
    SetMusicEnable(!on);
}

void LocalDataManager::SetMusicEnable(bool enable) {
    musicOff = enable ? 0 : 1;
    // Stored at once: a wallpaper process often ends before the next save.
    DataUtil::SetInt("musicEnable", musicOff);
}

bool LocalDataManager::hasDoubleGold() const {
    // The end moment itself still counts as active.
    return doubleGoldEndTime.MsSince(Now()) >= 0;
}

void LocalDataManager::AddDoubleGoldEndTime() {
    // A running bonus is extended, an expired one starts afresh. At 10:10 an end of 10:30 moves to
    // 11:30, while an end of 09:00 becomes 11:10.
    engine::DateTime base = hasDoubleGold() ? doubleGoldEndTime : Now();
    StoreDoubleGoldEnd(base.AddHours(1));
}

void LocalDataManager::AddTryDoubleGoldEndTime() {
    StoreDoubleGoldEnd(Now().AddMinutes(5));
}

void LocalDataManager::StoreDoubleGoldEnd(engine::DateTime end) {
    doubleGoldEndTimeString = end.ToText();
    // Held as it reads back from the store: cut to the second.
    doubleGoldEndTime = engine::DateTime::Parse(doubleGoldEndTimeString).value_or(end);
    DataUtil::SetString(kDoubleGoldKey, doubleGoldEndTimeString);
}

// Answers true for every item without looking at the lists; IsStoredUnlock is the one that
// consults them.
bool LocalDataManager::IsUnlock(SkinTypeEnum /*typeEnum*/, int /*skinId*/) const {
    return true;
}

bool LocalDataManager::HasUnlockList(SkinTypeEnum typeEnum) const {
    return unlockIds_.count(typeEnum) == 1;
}

bool LocalDataManager::IsStoredUnlock(SkinTypeEnum typeEnum, int skinId) const {
    auto it = unlockIds_.find(typeEnum);
    // A kind without a list has nothing to unlock, so its items count as unlocked.
    if (it == unlockIds_.end()) return true;
    return std::find(it->second.begin(), it->second.end(), skinId) != it->second.end();
}

// Returns a reference to the live list, not a copy. Unlock and OverTryUseSkin change that list, so
// copy it before calling them in a loop over the ids. A kind without a list gets a shared empty
// vector, which keeps the reference valid.
const std::vector<int>& LocalDataManager::GetUnlockIdsByType(SkinTypeEnum skinTypeEnum) const {
    auto it = unlockIds_.find(skinTypeEnum);
    if (it != unlockIds_.end()) return it->second;
    MLog::Error("GetUnlockIdsByType: " + engine::EnumName(skinTypeEnum) + " has no unlock list");
    static const std::vector<int> kNone;
    return kNone;
}

const std::vector<int>& LocalDataManager::GetBackgroundUnlockIds() const {
    return GetUnlockIdsByType(SkinTypeEnum::BackgroundNew);
}

void LocalDataManager::Unlock(SkinTypeEnum typeEnum, int skinId) {
    // Must run before the id is added: ending a trial erases the id from the kind's list, so the
    // other order would undo the unlock.
    UnlockSkin(typeEnum, skinId);
    // The record's own unlock only ends a trial; the item joins its kind's list here
    // and is stored, so that it is never offered or paid for again.
    auto it = unlockIds_.find(typeEnum);
    if (it == unlockIds_.end()) return;
    auto& ids = it->second;
    // An id already in the list needs no second entry and no save.
    if (std::find(ids.begin(), ids.end(), skinId) != ids.end()) return;
    ids.push_back(skinId);
    SaveData();
}

void LocalDataManager::UnlockSkin(SkinTypeEnum typeEnum, int skinId) {
    if (IsTryingSkin(typeEnum, skinId)) OverTryUseSkin(typeEnum, skinId);
}

// DataUtil appends "Bool" to this key when it stores the flag; TryTimeKey is used as it stands.
std::string LocalDataManager::TryFlagKey(SkinTypeEnum typeEnum, int skinId) {
    return engine::EnumName(typeEnum) + "IsTry_" + std::to_string(skinId);
}

std::string LocalDataManager::TryTimeKey(SkinTypeEnum typeEnum, int skinId) {
    return engine::EnumName(typeEnum) + "TryDataTime_" + std::to_string(skinId);
}

bool LocalDataManager::IsTryingSkin(SkinTypeEnum typeEnum, int skinId) const {
    try {
        // This overload throws on text that is not a boolean. The catch turns that into "no
        // trial", so a damaged flag cannot break the caller. Only the flag is read here; the end
        // time is not compared with the clock.
        return DataUtil::GetBool(TryFlagKey(typeEnum, skinId), false);
    } catch (const std::invalid_argument& e) {
        MLog::Error(std::string(e.what()) + " (" + TryFlagKey(typeEnum, skinId) + ")");
        return false;
    }
}

// Ends a trial by clearing the flag, dropping the list entry and taking the id out of the kind's
// unlock list, then saves. The end time stays stored, so IsTryingSkin, not GetTryDateTime, tells
// whether a trial is on.
void LocalDataManager::OverTryUseSkin(SkinTypeEnum typeEnum, int skinId) {
    DataUtil::SetBool(TryFlagKey(typeEnum, skinId), false);
    auto entry = std::find(tryuseList.begin(), tryuseList.end(), TrialEntry(typeEnum, skinId));
    if (entry != tryuseList.end()) tryuseList.erase(entry);
    if (auto it = unlockIds_.find(typeEnum); it != unlockIds_.end()) {
        auto& ids = it->second;
        if (auto id = std::find(ids.begin(), ids.end(), skinId); id != ids.end()) ids.erase(id);
    }
    SaveData();
}

void LocalDataManager::TryUseSkin(SkinTypeEnum typeEnum, int skinId) {
    // The end time, one hour ahead, is stored before the flag, so a flag that is set has its time
    // in place. The list entry reaches the store with the next SaveData.
    DataUtil::SetString(TryTimeKey(typeEnum, skinId), Now().AddHours(1).ToText());
    DataUtil::SetBool(TryFlagKey(typeEnum, skinId), true);
    tryuseList.push_back(TrialEntry(typeEnum, skinId));
}

// Missing and unreadable both give nullopt, but only unreadable text is logged.
std::optional<engine::DateTime> LocalDataManager::GetTryDateTime(SkinTypeEnum typeEnum,
                                                                 int skinId) const {
    const std::string key = TryTimeKey(typeEnum, skinId);
    if (!DataUtil::HasKey(key)) return std::nullopt;
    std::string text = DataUtil::GetString(key);
    auto parsed = engine::DateTime::Parse(text);
    if (!parsed) MLog::Error("unreadable " + key + " '" + text + "', read as missing");
    return parsed;
}

void LocalDataManager::Update() {
    // Counts down by frame time. The frame that brings the timer to 0 or below still returns here,
    // and the date check runs on the next Update.
    if (newDayTimer > 0) {
        newDayTimer -= runtime().time().deltaTime;
        return;
    }
    newDayTimer = kNewDayCheckSeconds;
    engine::DateTime now = Now();
    // Field by field, as the record always compared: an earlier day of the same
    // month is not a new day, an earlier month with a higher day is.
    bool sameOrLater = lastDay.Year() >= now.Year() && lastDay.Month() >= now.Month() &&
                       lastDay.Day() >= now.Day();
    if (sameOrLater) return;
    // The date and the save are both done before the event goes out, so listeners see the new day
    // already recorded.
    lastDay = now.Date();
    SaveData();
    EventManager::Send(AppEvent::NewDay);
}
