// The gold features' stored values: the input is a preference store, one value a line
// ("<key>\t<i|f|s>\t<value>"); the offline chest starts over it, as a start-up does.
// Whatever was stored, the chest is never locked for more than one wait, and what it
// writes back reads as the moment it keeps.
#include <cstdlib>
#include <sstream>

#include "economy/gold/offline_manager.h"
#include "framework/data/data_util.h"
#include "fuzz/fuzz_check.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"

namespace {
void Fill(engine::PrefStore& store, const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto cells = engine::Split(line, '\t');
        if (cells.size() != 3 || cells[1].size() != 1) continue;
        const std::string& key = cells[0];
        const std::string& value = cells[2];
        switch (cells[1][0]) {
            case 'i': {
                long long v = 0;
                if (engine::ParseInt(value, &v) && v >= INT32_MIN && v <= INT32_MAX)
                    store.SetInt(key, static_cast<int>(v));
                break;
            }
            case 'f':
                store.SetFloat(key, std::strtof(value.c_str(), nullptr));
                break;
            case 's':
                store.SetString(key, value);
                break;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime* rt = new engine::Runtime();
    engine::PrefStore& store = rt->prefs();
    store.DeleteAll();
    Fill(store, FuzzText(data, size));

    engine::Object* obj = rt->CreateObject("OfflineManager");
    auto* chest = obj->AddComponent<OfflineManager>();
    chest->OnCreate();
    chest->isLock();
    const engine::DateTime now = rt->clock().UtcNow();
    FuzzCheck(
        chest->chestOpenTime.MsSince(now) <= int64_t{OfflineManager::kLockMinutes} * 60 * 1000,
        "never locked for more than one wait");
    chest->rewardSpan();
    FuzzCheck(
        engine::DateTime::Parse(DataUtil::GetString("offline_reward")) == chest->chestOpenTime,
        "the stored moment reads back");
    rt->DestroyImmediate(obj);
    return 0;
}
