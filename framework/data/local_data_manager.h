#pragma once
// The local data record: the player's stored counters and lists held in memory
// and written back to the preference store, plus the calendar watch that
// announces a new day on the bus (AppEvent::NewDay).
//
// Counters (gold, mood, energy, best score, random-update chances) and the sound
// switch are stored the moment they change; the unlock lists, the tutorial
// counter and the trial list are stored by SaveData (on a new day, on TofuGuide
// and when a trial ends). Date-times are stored in DateTime's fixed text form;
// a stored text that does not parse reads as missing, with a log line.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "framework/data/skin_type.h"
#include "platform/engine/core/datetime.h"

/// A part of the record that a feature owns (the notes, the alarms): read with the
/// record and saved with it, at its place in the record's order.
class ILocalDataSection {
  public:
    virtual ~ILocalDataSection() = default;
    virtual void ReadData() = 0;
    virtual void SaveData() = 0;
};

class LocalDataManager : public BaseInstance<LocalDataManager> {
  public:
    /// Template "LocalDataManager", first in the base layer: the managers after it read it.
    static void RegisterTemplates();
    using SectionFactory = std::function<std::unique_ptr<ILocalDataSection>()>;
    /// Adds a section to every record made from now on; sections are read and
    /// saved in the order they were registered. A name registered again replaces
    /// the factory in place.
    static void RegisterSection(const std::string& name, SectionFactory make);
    /// This record's section of that name, or nullptr.
    ILocalDataSection* Section(const std::string& name) const;
    template <class T>
    T* Section(const std::string& name) const {
        return dynamic_cast<T*>(Section(name));
    }
    /// What a feature that reads its section every frame keeps of the last lookup.
    template <class T>
    struct SectionCache {
        unsigned long long record = 0;  // the serial of the record it was found in
        T* section = nullptr;
    };
    /// The current record's section `name` as a T, or nullptr; looked up by name once
    /// per record, as a record's sections are made with it and live as long as it. A
    /// record's serial is never reused, so a record made at a freed one's address is
    /// looked up afresh.
    template <class T>
    static T* CurrentSection(const char* name, SectionCache<T>& cache) {
        LocalDataManager* record = Instance();
        if (!record) return nullptr;
        if (cache.record != record->serial_) cache = {record->serial_, record->Section<T>(name)};
        return cache.section;
    }

    LocalDataManager();

    // Stored fields; read by OnInit.
    int gold = 100;
    int maxScore = 0;
    int RandomUpdateChance = 6;
    int tofuGuideCount = 0;
    engine::DateTime doubleGoldEndTime;  // now at construction
    std::string doubleGoldEndTimeString;
    int moodValue = 50;
    int energyValue = 50;
    int musicOff = 0;  // inverted sound switch: 1 = off
    /// The features' sections (notes, then alarms), in registration order.
    std::vector<std::pair<std::string, std::unique_ptr<ILocalDataSection>>> sections;
    std::vector<std::string> tryuseList;  // "<kind name>|<id>" of running trials
    // Not stored.
    engine::DateTime lastDay = engine::DateTime::MinValue();
    float newDayTimer = 0;

    /// A kind that keeps an unlock list, with its store key and, for the kinds whose
    /// stored choice must be one of the list's ids, the key of that choice.
    struct UnlockList {
        SkinTypeEnum kind;
        const char* key;
        const char* selectionKey;  // nullptr: the stored choice is not checked
    };
    /// The kinds that keep an unlock list, in stored order: the one table that the
    /// record and the catalogue-version switch both read.
    static std::span<const UnlockList> UnlockLists();

    void ReadData();
    void SaveData();

    // Counters: each stores its key at once.
    void ChangeGold(int gold);
    void SetMood(int value);
    int GetMoodValue() const { return moodValue; }
    void SetEnergy(int value);
    int GetEnergyValue() const { return energyValue; }
    void SetMaxScore(int score);
    void ChangeRandomUpdateChance(int num);
    void TofuGuide();
    bool isTofuGuide() const { return tofuGuideCount > 1; }

    /// The sound switch; stored at once when set.
    bool musicEnable() const { return musicOff == 0; }
    void SetMusicEnable(bool enable);
    /// The sound buttons: reports "btn_close_music" or "btn_open_music" by the switch as it
    /// was, then flips the switch (stored at once).
    void FlipMusicSwitch();

    // The mini-game's double-gold bonus.
    bool hasDoubleGold() const;
    /// Extends a running bonus by one hour, or starts one of an hour.
    void AddDoubleGoldEndTime();
    /// A five-minute bonus from now, replacing any running one.
    void AddTryDoubleGoldEndTime();

    // Unlock lists and skin trials. The lists change only through Unlock and the end
    // of a trial; readers get read-only views.
    /// Whether an item may be worn and its choice stored: every item in this build.
    bool IsUnlock(SkinTypeEnum typeEnum, int skinId) const;
    /// Whether this record holds a list for the kind (every kind of UnlockLists once read).
    bool HasUnlockList(SkinTypeEnum typeEnum) const;
    /// Whether the item is in its kind's stored list; an item of a kind without a
    /// list counts as owned.
    bool IsStoredUnlock(SkinTypeEnum typeEnum, int skinId) const;
    /// The list of a kind that has one; for any other kind an error line and an
    /// empty list.
    const std::vector<int>& GetUnlockIdsByType(SkinTypeEnum skinTypeEnum) const;
    const std::vector<int>& GetBackgroundUnlockIds() const;
    /// Ends a trial of the item (UnlockSkin), then adds it to its kind's list when the
    /// kind has one and the item is not in it yet, and saves: it is owned from now on.
    void Unlock(SkinTypeEnum typeEnum, int skinId);
    /// Ends the item's trial if it is on one; nothing else.
    void UnlockSkin(SkinTypeEnum typeEnum, int skinId);
    bool IsTryingSkin(SkinTypeEnum typeEnum, int skinId) const;
    void OverTryUseSkin(SkinTypeEnum typeEnum, int skinId);
    void TryUseSkin(SkinTypeEnum typeEnum, int skinId);
    /// The stored trial end; none when missing or unreadable.
    std::optional<engine::DateTime> GetTryDateTime(SkinTypeEnum typeEnum, int skinId) const;
    void SyncAlarm() {}

    // Store keys of a skin's trial.
    static std::string TryFlagKey(SkinTypeEnum typeEnum, int skinId);
    static std::string TryTimeKey(SkinTypeEnum typeEnum, int skinId);

  protected:
    void OnInit() override;
    void Update() override;

  private:
    void StoreDoubleGoldEnd(engine::DateTime end);
    std::map<SkinTypeEnum, std::vector<int>> unlockIds_;
    const unsigned long long serial_;  // unique in the process
};
