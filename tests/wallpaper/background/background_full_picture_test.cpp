// The full background picture: fetched from the content server's bundle named
// after the picture once the small one is up, and never put up for a background
// that is no longer shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "economy/skins/skin_manager.h"
#include "framework/bundles/ab_manager.h"
#include "framework/core/base_instance.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/engine/network/http_server.h"
#include "platform/engine/scene/mesh.h"
#include "wallpaper/background/background_manager.h"

namespace {
namespace fs = std::filesystem;
const std::string kContent = NORRA_SOURCE_DIR "/content";

class FullPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        data = fs::temp_directory_path() / ("norra_bg_" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        server.ServeFolder("/", kContent + "/bundles/server");
        engine::Runtime::Options o;
        o.clock = std::make_shared<engine::ManualClock>();
        o.persistentDataPath = data.string();
        o.contentRoot = kContent;
        rt = std::make_unique<engine::Runtime>(o);
        MLog::SetLogger(true, true, true);
        ABManager::contentBaseUrl = server.baseUrl();
        rt->resources().AddText("version",
                                engine::ReadFile(kContent + "/resources/version.txt").value());
        ab = rt->CreateObject("ABManager")->AddComponent<ABManager>();
        ab->LoadVersion();
        for (const char* name : {"LocalDataManager", "BackgroundManager", "SkinManager"})
            if (engine::Object* m = rt->Instantiate(name))
                if (auto* init = m->GetComponent<IBaseInstance>()) init->OnCreate();
        bg = BackgroundManager::Instance();
    }
    void TearDown() override {
        rt.reset();
        fs::remove_all(data);
    }
    bool PumpUntil(const std::function<bool()>& done, int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            EXPECT_TRUE(engine::Http::Client().WaitIdle(10));
            rt->Step(1.0f / 60);
        }
        return done();
    }
    std::shared_ptr<engine::SpriteAsset> Shown() const {
        return std::dynamic_pointer_cast<engine::SpriteAsset>(
            BackgroundManager::PictureOf(bg->backgroundRender.get()));
    }
    bool ShowsFull(int id) const {
        auto s = Shown();
        // The icons are 8 pixels wide; the full pictures are larger.
        return s && s->name == "Icons/Background/Background" + std::to_string(id) && s->width > 8;
    }

    engine::LoopbackServer server;
    fs::path data;
    std::unique_ptr<engine::Runtime> rt;
    ABManager* ab = nullptr;
    BackgroundManager* bg = nullptr;
};

TEST_F(FullPicture, TheFullPictureFollowsTheSmallOneFromItsOwnBundle) {
    SkinManager::Instance()->UpdateBackground(3);
    ASSERT_TRUE(PumpUntil([&] { return ShowsFull(3); })) << (Shown() ? Shown()->name : "none");
    EXPECT_EQ(bg->shownId, 3);
}

TEST_F(FullPicture, AChangeWhileAFullPictureIsOnItsWayEndsOnTheNewestOne) {
    SkinManager::Instance()->UpdateBackground(4);
    rt->Step(1.0f / 60);  // the small picture of 4 is up, its full picture requested
    rt->Step(1.0f / 60);
    SkinManager::Instance()->UpdateBackground(5);
    ASSERT_TRUE(PumpUntil([&] { return ShowsFull(5); }));
    // Whatever is still on its way for 4 stays away.
    for (int i = 0; i < 20; ++i) {
        engine::Http::Client().WaitIdle(10);
        rt->Step(1.0f / 60);
    }
    EXPECT_TRUE(ShowsFull(5));
    // A full picture of another background that still arrives is not put up.
    auto late = std::make_shared<engine::SpriteAsset>();
    late->name = "Icons/Background/Background4";
    late->width = late->height = 64;
    bg->OnFullPicture(late);
    EXPECT_TRUE(ShowsFull(5));
}

}  // namespace
