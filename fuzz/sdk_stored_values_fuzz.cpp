// The SDK wrappers' stored values: the input is a preference store, one value a line
// ("<key>\t<i|f|s>\t<value>"); the daily ad count starts over it and the analytics
// manager counts its days, as a start-up does. Whatever was stored, what they write
// back reads as a day and a date-time.
#include <cstdlib>
#include <sstream>

#include "economy/sdk/ad_statistics_manager.h"
#include "economy/sdk/umeng_manager.h"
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

    engine::Object* obj = rt->CreateObject("SdkManagers");
    auto* stats = obj->AddComponent<AdStatisticsManager>();
    auto* umeng = obj->AddComponent<UmengManager>();
    rt->Step(0.02f);  // the count's start step
    FuzzCheck(AdStatisticsManager::ParseLastDay(DataUtil::GetString("lastDayStr")).has_value(),
              "the stored day reads back");
    FuzzCheck(stats->todayPlaySum == DataUtil::GetInt("TodayPlaySum", 0),
              "the count is the stored one");
    umeng->day();
    FuzzCheck(engine::DateTime::Parse(DataUtil::GetString("umeng_first_init_time")).has_value(),
              "the first start reads back");
    rt->DestroyImmediate(obj);
    return 0;
}
