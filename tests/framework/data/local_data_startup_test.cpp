// The record as the app starts it: created by the base layer, announcing the
// first new day, and shown in the player's status over a real data folder.
#include <gtest/gtest.h>

#include <string>

#include "framework/data/local_data_manager.h"
#include "platform/engine/core/prefs.h"
#include "tests/support/app_harness.h"
#include "tests/support/run_player.h"
#include "tests/support/temp_dir.h"

namespace {
TEST(LocalDataStartup, BaseLayerCreatesTheRecordWhichAnnouncesTheFirstDayAndSaves) {
    auto store = std::make_shared<engine::MemoryPrefStore>();
    store->SetInt("gold", 77);
    AppHarness app(store);
    app.Build();
    ASSERT_TRUE(app.FramesUntil("LoadingEvent.BaseLayerInit()", 600));
    ASSERT_TRUE(LocalDataManager::IsInit());
    EXPECT_EQ(LocalDataManager::Instance()->gold, 77);
    app.Frames(2);
    EXPECT_EQ(app.CountOf("AppEvent.NewDay()"), 1);
    EXPECT_TRUE(store->HasKey("hair_unlock_idsIntList"));
}

TEST(LocalDataStartup, PlayerStatusShowsTheStoredValues) {
    TempDir dir;
    {
        std::string error;
        auto store = engine::SqlitePrefStore::Open(dir.File("prefs.db"), &error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("gold", 321);
        store->SetInt("maxScore", 45);
        store->SetInt("musicEnable", 1);
        store->Commit();
    }
    std::string out =
        RunPlayer("--quiet --status --seconds 5 --data '" + dir.path.string() + "'").output;
    EXPECT_NE(out.find("local data: gold 321, mood 50, energy 50, best score 45, random update "
                       "chances 6, music off"),
              std::string::npos)
        << out;
}
}  // namespace
