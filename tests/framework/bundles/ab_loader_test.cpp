/*
 * Drives the bundle loader over real bundle files in a temporary folder, with loads that finish
 * when the test completes them. A loader is asked for assets, opens its bundle through pending
 * loads, and hands out the waiting answers from OnLoading, which its owner calls once per frame.
 * The synchronous form opens the bundle and reads the asset within the call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/bundles/ab_file_loader.h"
#include "framework/bundles/ab_manager.h"
#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {

namespace fs = std::filesystem;

class ABLoaderTest : public ::testing::Test {
  protected:
    // The process id keeps test runs that go on side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("norra_abloader_" + std::to_string(::getpid()));
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::LogCapture> log;

    void SetUp() override {
        fs::remove_all(root);
        engine::Runtime::Options o;
        o.contentRoot = root.string();
        rt = std::make_unique<engine::Runtime>(o);
        rt->resources().SetCompletion(engine::LoadCompletion::Manual);
        log = std::make_unique<engine::LogCapture>();
        MLog::SetLogger(true, true, true);
    }
    void TearDown() override {
        log.reset();
        rt.reset();
        fs::remove_all(root);
    }
    void WriteBundle(const std::string& name) {
        engine::BundleWriter w;
        w.AddText("hello", "hi");
        w.AddText("other", "there");
        auto bytes = w.Write();
        fs::path p = root / "AssetBundles" / "Android" / name;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // The string's address is the callback's owner, so a second Into over the same string matches
    // the first and can withdraw it. A null asset writes "none", which tells an empty answer from
    // no call at all.
    static AssetCallBack<engine::TextAsset> Into(std::string* out) {
        return AssetCallBack<engine::TextAsset>(
            out, nullptr,
            [out](std::shared_ptr<engine::TextAsset> t) { *out = t ? t->text : "none"; });
    }
};

TEST_F(ABLoaderTest, OpensRetriesUntilTheFileIsThereAndAnswersQueuedAssets) {
    int opened = 0;
    ABLoader loader("texts", [&](ABLoader*) { ++opened; });
    std::string hello, other, withdrawn;
    loader.LoadAsset<engine::TextAsset>("hello", Into(&hello));
    loader.LoadAsset<engine::TextAsset>("other", Into(&withdrawn));
    loader.UnLoadAsset<engine::TextAsset>("other", Into(&withdrawn));
    loader.Load();
    // Completes a single load, so the test can look between the failed open and its retry. It
    // works on a copy of the list, as completing a load can queue another.
    auto completeFirst = [&] {
        auto pending = rt->resources().PendingLoads();
        ASSERT_FALSE(pending.empty());
        rt->resources().CompleteLoad(pending.front().id);
    };
    completeFirst();  // no file yet: the open yields nothing and starts again
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(rt->resources().PendingLoads().size(), 1u);
    WriteBundle("texts");
    completeFirst();  // opened: the waiting asset loads start
    EXPECT_EQ(opened, 1);
    rt->resources().CompleteAll();
    EXPECT_EQ(hello, "");  // answered by the owner's per-frame pump
    loader.OnLoading();
    EXPECT_EQ(hello, "hi");
    EXPECT_EQ(withdrawn, "");
    // Two, although one callback was withdrawn: the asset itself still loads, and the later
    // request finds it ready.
    EXPECT_EQ(loader.LoadedCount(), 2u);
    EXPECT_EQ(loader.LoadingCount(), 0u);
    // Once loaded, an asset answers at once.
    loader.LoadAsset<engine::TextAsset>("other", Into(&other));
    EXPECT_EQ(other, "there");
    EXPECT_EQ(loader.LoadAssetSync<engine::TextAsset>("hello")->text, "hi");
}

TEST_F(ABLoaderTest, SyncLoadsAndBadNames) {
    WriteBundle("sync");
    ABLoader loader("sync", nullptr);
    auto t = loader.LoadAssetSync<engine::TextAsset>("other");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "there");
    // The name exists but holds text, so asking for a sprite gives null.
    EXPECT_EQ(loader.LoadAssetSync<engine::SpriteAsset>("other"), nullptr);

    // An empty bundle name is logged and leaves the loader marked unusable.
    ABLoader empty("", nullptr);
    EXPECT_FALSE(empty.usable);
    EXPECT_TRUE(log->Contains("传入空的abName"));
    AssetsLoader asset("sync", "hello");
    asset.StartLoad(nullptr);
    EXPECT_TRUE(log->Contains("传入空 assetBundle 进来 sync => hello"));
}

TEST_F(ABLoaderTest, TheTestComponentSwitchesTheLoggerOnAndCountsSeconds) {
    // Switched off beforehand, so the flags checked below must have been set by the component.
    MLog::SetLogger(false, false, false);
    auto* t = rt->CreateObject("test")->AddComponent<LoaderTest>();
    rt->Step(0.5f);
    rt->Step(0.5f);
    EXPECT_TRUE(*MLog::logEnabled && *MLog::warnEnabled && *MLog::errorEnabled);
    EXPECT_FLOAT_EQ(t->seconds(), 1.0f);
}

}  // namespace
