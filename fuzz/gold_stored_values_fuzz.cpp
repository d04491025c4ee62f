// The gold features' stored values: the input is a preference store, one value a line
// ("<key>\t<i|f|s>\t<value>"); the offline chest starts over it, as a start-up does.
// Whatever was stored, the chest is never locked for more than one wait, and what it
// writes back reads as the moment it keeps.
#include <cstdlib>
#include <sstream>

#include "economy/gold/offline_manager.h"
#include "framework/data/data_util.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/stored_values.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime* rt = new engine::Runtime();
    engine::PrefStore& store = rt->prefs();
    store.DeleteAll();
    FillStore(store, FuzzText(data, size));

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
