// The video-import test panel in the started app: Java's decode reports reach its
// labels, and its Decode button reads the pose text Java named only from inside the
// app's own folder.
#include "wallpaper/camera/wallpaper_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/android/simulated_android_host.h"
#include "platform/engine/ui/widgets.h"
#include "tests/support/app_harness.h"
#include "tests/support/temp_dir.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

namespace fs = std::filesystem;

// The parent folders are made first, since an ofstream does not create them and "dance/pose2.txt"
// needs one. The temporary stream closes at the end of the statement, so the text is on disk when
// this returns.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class WallpaperTestPanel : public ::testing::Test {
  protected:
    // The app's own folder is "files" inside the temporary one. That leaves room for secret.txt
    // one level above it: a real file that exists but lies outside.
    void SetUp() override {
        app = std::make_unique<AppHarness>(nullptr, engine::DateTime::Make(2025, 3, 5, 14, 7, 9),
                                           (folder.path / "files").string());
        host = std::make_shared<host::SimulatedAndroidHost>();
        AppSceneConfig cfg;
        cfg.javaHost = host;
        app->Build(cfg);
        app->Seconds(4);
        util = app->rt->FindObjectOfType<WallpaperUtil>();
        ASSERT_NE(util, nullptr) << "the base layer makes the panel";
        Write(folder.path / "files" / "pose.txt", "1,2,3");
        Write(folder.path / "files" / "dance" / "pose2.txt", "4,5");
        Write(folder.path / "secret.txt", "not hers");
    }
    std::string Shown() const { return util->posData.get()->text; }
    /// Java finishes a decode naming `pose`; then the panel's button is pressed.
    std::string DecodeAfterJavaNames(const std::string& pose) {
        // A marker that no case uses, so a later match on `poseData` proves Java's report arrived,
        // even when the name it sent is empty.
        util->poseData = "(none yet)";
        host->FinishDecode("/sdcard/a.mp3", pose);
        // Java's call reaches the main thread through its queue.
        host->Flush();
        app->Frames(1);
        engine::Object* button = util->gameObject().Find("Panel/DecodeBtn");
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; the null check below then guards the tap.
        EXPECT_NE(button, nullptr);
        if (button) engine::UIInput::Tap(*button);
        return Shown();
    }
    // Declared before `app`, so it is destroyed after it and the folder outlasts the app that
    // works in it.
    TempDir folder;
    std::unique_ptr<AppHarness> app;
    std::shared_ptr<host::SimulatedAndroidHost> host;
    WallpaperUtil* util = nullptr;
};

TEST_F(WallpaperTestPanel, DecodeReadsOnlyFilesInsideTheAppsFolder) {
    const std::string files = (folder.path / "files").string();
    struct Case {
        std::string pose;
        std::string shown;
    };
    for (const Case& c :
         {Case{"pose.txt", "1,2,3"}, Case{"dance/pose2.txt", "4,5"},
          Case{files + "/pose.txt", "1,2,3"},  // the whole path, as Java names it
          Case{"dance/../pose.txt", "1,2,3"},  // still inside
          Case{"../secret.txt", ""}, Case{files + "/../secret.txt", ""},
          Case{(folder.path / "secret.txt").string(), ""}, Case{"missing.txt", ""}, Case{"", ""}}) {
        // A refused or missing file has to empty the label. Without this text, a Decode that did
        // nothing could pass on an empty label left by the case before.
        util->posData.get()->text = "stale";
        EXPECT_EQ(DecodeAfterJavaNames(c.pose), c.shown) << c.pose;
        // The name is kept exactly as Java sent it, even when the read is refused; the folder
        // check affects only what the label shows.
        EXPECT_EQ(util->poseData, c.pose);
    }
    EXPECT_EQ(util->audioPath, "file:///sdcard/a.mp3");
}

TEST_F(WallpaperTestPanel, ALinkOutOfTheFolderIsNotFollowed) {
    std::error_code ec;
    // By its name, link.txt lies inside the folder; only resolving the link shows that it leads
    // out. The error_code overload reports failure without throwing, so systems that refuse links
    // skip the test.
    fs::create_symlink(folder.path / "secret.txt", folder.path / "files" / "link.txt", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here";
    EXPECT_EQ(DecodeAfterJavaNames("link.txt"), "");
}

TEST_F(WallpaperTestPanel, DecodeReportsReachTheLabels) {
    host->StartDecode(120, 3);
    host->Flush();
    app->Frames(1);
    EXPECT_EQ(util->startInfo.get()->text, "TF:120 Frame:3");
    // Two reports are queued before one flush, and both must be counted: the queue may not merge
    // them into one.
    host->DecodeFrame();
    host->DecodeFrame();
    host->Flush();
    app->Frames(1);
    EXPECT_EQ(util->decodedFrames, 2);
}

}  // namespace
