// The dance room in the app view: its tracks at start, showing and hiding, the
// strip of pages and its swipe, and importing a track from a decoded video.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "activities/dance/dance_room_manager.h"
#include "app/app_scene.h"
#include "framework/app/layers.h"
#include "framework/ui/ui_manager.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/physics_step.h"
#include "platform/engine/scene/input.h"
#include "tests/support/temp_dir.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

// Runs the whole app scene against a simulated Android host and checks the dance room through its
// manager, its strip of pages and the stored preferences. Start() builds an app instance and may
// be called again to act out a restart: the runtime and host are replaced, while the preference
// store and the folder carry over. What the host has to report reaches the app when it is flushed,
// so Frame() flushes before it steps. Tests open the room, swipe or import, let time pass, and
// then compare the track index, counted from 0, with the page, counted from 1.
class DanceRoomTest : public ::testing::Test {
  protected:
    DanceRoomTest() : prefs(std::make_shared<engine::MemoryPrefStore>()) { Start(); }
    ~DanceRoomTest() override {
        // Delivers what the host still holds while the runtime exists to receive it.
        if (host) host->Flush();
    }

    /// A fresh app instance over the same store and folder, in the app view.
    void Start() {
        if (host) host->Flush();
        room = nullptr;
        // The old runtime is destroyed before the new one is built. Assigning the new one directly
        // would have both alive for a moment. The room pointer is cleared first because it points
        // into the old one.
        rt.reset();
        engine::Runtime::Options o;
        // A clock moved by hand starts each run at the same moment, so results do not depend on
        // when the tests run.
        o.clock =
            std::make_shared<engine::ManualClock>(engine::DateTime::Make(2025, 3, 5, 14, 0, 0));
        o.prefs = prefs;
        o.persistentDataPath = dir.path.string();
        rt = std::make_unique<engine::Runtime>(o);
        host = std::make_shared<host::SimulatedAndroidHost>();
        // The host has to be in place before the scene is built, so that the scene finds it from
        // its first frame on.
        LiveWallpaperManagerDroid::Initialize(host);
        BuildAppScene(*rt);
        rt->RunFor(3.5, kDt);
        host->EnterActivity(true);
        host->Flush();
        rt->RunFor(0.5, kDt);
        // Looked up only after the start-up time has run and the host has entered the activity.
        // Both pointers belong to this runtime and must be fetched again after another Start().
        room = DanceRoomManager::Instance();
        ASSERT_NE(room, nullptr);
        strip = room->danceUIManager.get();
    }
    void Frame() {
        host->Flush();
        rt->Step(kDt);
    }
    std::string TrackFile(int i) const {
        return (dir.path / "DanceDatas" / ("DanceData" + std::to_string(i) + ".txt")).string();
    }
    // Gives the page number counted from 1, like CurrentDataIndex, or 0 when the current page is
    // not in the strip.
    int PageInView() const {
        for (size_t i = 0; i < strip->mainUIs.size(); ++i)
            if (strip->mainUIs[i] == strip->CurrentDanceRoomMainUI) return static_cast<int>(i) + 1;
        return 0;
    }
    /// A vertical swipe of `dy` pixels (up is positive), then the glide.
    void Swipe(float dy) {
        // Press, move and release get a frame each, so the strip sees three separate phases of the
        // touch. The 0.3 s at the end let it come to rest before a test reads the page.
        engine::Input::Press(0, {540, 1000});
        Frame();
        engine::Input::Move(0, {540, 1000 + dy});
        Frame();
        engine::Input::Release(0, {540, 1000 + dy});
        Frame();
        rt->RunFor(0.3, kDt);
    }
    // Writes a decoder result with the given number of frames, numbered from 1. For two frames the
    // text is {"datas":[{"f":1,"d":[{"p":0,"x":1}]},{"f":2,"d":[{"p":0,"x":1}]}]}.
    void WriteDecoded(const std::string& path, int frames) {
        std::ofstream out(path);
        out << "{\"datas\":[";
        for (int f = 1; f <= frames; ++f)
            out << (f > 1 ? "," : "") << "{\"f\":" << f << ",\"d\":[{\"p\":0,\"x\":1}]}";
        out << "]}";
    }

    static constexpr float kDt = 1.0f / 60;
    // Members are destroyed in reverse order, so the folder and the store outlive the runtime that
    // uses them. The store is also ready before the constructor body calls Start().
    TempDir dir;
    std::shared_ptr<engine::MemoryPrefStore> prefs;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<host::SimulatedAndroidHost> host;
    DanceRoomManager* room = nullptr;
    DanceUIManager* strip = nullptr;
};

TEST_F(DanceRoomTest, AtFirstStartTheRoomOpensOnTheSecondBuiltInTrackWithItsPageInView) {
    ASSERT_EQ(room->danceDatas.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::filesystem::exists(TrackFile(i)));
        EXPECT_TRUE(room->danceDatas.at(i)->Playable()) << i;
    }
    // The default of -1 tells a key that was not written from one that holds a real count.
    EXPECT_EQ(prefs->GetInt("DanceDatasLength", -1), 3);
    EXPECT_EQ(room->currentDanceIndex, 1);
    EXPECT_EQ(strip->TotalDatanum, 3);
    EXPECT_EQ(strip->CurrentDataIndex, 2);  // track 1 is page 2
    EXPECT_EQ(PageInView(), 2);
    EXPECT_FALSE(room->gameoRoot->activeSelf());

    // Read before the room opens, because the room sets the physics step to its track's rate and
    // must put this value back on leaving.
    const float step = engine::PhysicsStep::Get();
    room->ShowDanceRoom();
    EXPECT_TRUE(DanceRoomManager::IsInDanceRoom);
    EXPECT_FALSE(UIManager::Instance()->canvas->activeSelf());
    rt->RunFor(1.0, kDt);
    EXPECT_TRUE(room->updateModlePos->GetIsDancing());
    EXPECT_EQ(room->updateModlePos->CurrentFrame, 30);  // 30 track frames a second
    EXPECT_FLOAT_EQ(engine::PhysicsStep::Get(), 1.0f / 30);

    strip->OnClickBack();
    EXPECT_FALSE(DanceRoomManager::IsInDanceRoom);
    EXPECT_TRUE(UIManager::Instance()->canvas->activeSelf());
    EXPECT_FLOAT_EQ(engine::PhysicsStep::Get(), step);
    EXPECT_EQ(prefs->GetInt("CurrentDanceDataIndex", -1), 1);
}

TEST_F(DanceRoomTest, TheBuiltInFilesAreRestoredAtEveryStart) {
    // The lambda is called on the spot and its stream closes with it, so the file is no longer
    // open when it is overwritten below.
    const std::string original = [&] {
        std::ifstream in(TrackFile(0));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The unnamed stream is closed at the end of this statement, so the edit is on disk before the
    // restart.
    std::ofstream(TrackFile(0)) << "edited";
    Start();
    std::ifstream in(TrackFile(0));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
    EXPECT_TRUE(room->danceDatas.at(0)->Playable());
}

TEST_F(DanceRoomTest, ASwipeOfMoreThanAQuarterScreenChangesTrackAndTheEndsHold) {
    const float quarter = 0.25f * static_cast<float>(engine::Screen::height());
    room->ShowDanceRoom();
    Swipe(quarter);  // exactly a quarter: no change
    EXPECT_EQ(room->currentDanceIndex, 1);
    EXPECT_EQ(PageInView(), 2);
    Swipe(quarter + 1);  // up: the next track
    EXPECT_EQ(room->currentDanceIndex, 2);
    EXPECT_EQ(strip->CurrentDataIndex, 3);
    EXPECT_EQ(PageInView(), 3);
    EXPECT_EQ(prefs->GetInt("CurrentDanceDataIndex", -1), 2);
    Swipe(quarter + 1);  // past the last page: nothing new plays
    EXPECT_EQ(room->currentDanceIndex, 2);
    EXPECT_EQ(PageInView(), 3);
    // Two swipes down from the last track: index 2 becomes 1 and then 0.
    Swipe(-(quarter + 1));
    Swipe(-(quarter + 1));
    EXPECT_EQ(room->currentDanceIndex, 0);
    EXPECT_EQ(PageInView(), 1);
    EXPECT_FLOAT_EQ(strip->stripY(), 0);
    Swipe(-(quarter + 1));  // before the first: clamped
    EXPECT_EQ(room->currentDanceIndex, 0);
}

TEST_F(DanceRoomTest, AnImportIsStoredTheFrameAfterItEndsAndBecomesTheCurrentTrack) {
    room->ShowDanceRoom();
    room->SelectVideo();
    // The three built-in tracks are numbered 0 to 2, so the import takes the next number. The same
    // 3 ends the preference keys checked below.
    EXPECT_EQ(host->PendingDecode(), "DanceData3");
    // Announces ten frames at 24 a second. Three decoded frames out of ten make the 30% below, and
    // both numbers are stored with the track.
    host->StartDecode(10, 24);
    Frame();
    ASSERT_TRUE(room->IsDecodingData);
    // Kept from before the import, since the view moves on to the new page 4. This is the page
    // that shows the progress and ends at 100%.
    DanceRoomMainUI* page = strip->CurrentDanceRoomMainUI.get();
    EXPECT_FALSE(page->AddDataBtn->gameObject().activeSelf());
    EXPECT_TRUE(page->CancelBtn->gameObject().activeSelf());
    for (int i = 0; i < 3; ++i) host->DecodeFrame();
    Frame();
    EXPECT_EQ(page->PercentText->text, "30%");
    EXPECT_FLOAT_EQ(page->PercentImage->fillAmount, 0.3f);

    // While it runs the back button and swipes do nothing.
    strip->OnClickBack();
    EXPECT_TRUE(DanceRoomManager::IsInDanceRoom);
    Swipe(1000);
    EXPECT_EQ(room->currentDanceIndex, 1);

    const std::string decoded = dir.File("decoded.txt");
    WriteDecoded(decoded, 10);
    // The end is stored by the manager's frame, outside the callback.
    room->OnDecodeFinish("/sdcard/a.mp3", decoded);
    EXPECT_EQ(room->danceDatas.size(), 3u);
    // The result was handed to the room directly and not through the host, so a plain step without
    // a flush is enough.
    rt->Step(kDt);
    ASSERT_EQ(room->danceDatas.size(), 4u);
    EXPECT_FALSE(room->IsDecodingData);
    EXPECT_EQ(room->currentDanceIndex, 3);
    EXPECT_EQ(prefs->GetInt("DanceDatasLength"), 4);
    EXPECT_EQ(prefs->GetInt("TotalFrame3"), 10);
    EXPECT_EQ(prefs->GetInt("FrameRate3"), 24);
    EXPECT_EQ(prefs->GetString("DancePath3"), decoded);
    EXPECT_EQ(prefs->GetString("AudioPath3"), "/sdcard/a.mp3");
    EXPECT_EQ(strip->TotalDatanum, 4);
    EXPECT_EQ(PageInView(), 4);
    EXPECT_EQ(page->PercentText->text, "100%");

    // Leaving and coming back plays it; so does the next start.
    strip->OnClickBack();
    room->ShowDanceRoom();
    EXPECT_EQ(room->updateModlePos->TotalFrame, 10);
    // The imported track runs at its own 24 frames a second, where the built-in one set 1/30.
    EXPECT_FLOAT_EQ(engine::PhysicsStep::Get(), 1.0f / 24);
    strip->OnClickBack();
    Start();
    EXPECT_EQ(room->danceDatas.size(), 4u);
    EXPECT_EQ(room->currentDanceIndex, 3);
    EXPECT_EQ(PageInView(), 4);
    EXPECT_TRUE(room->danceDatas.at(3)->Playable());
}

TEST_F(DanceRoomTest, CancellingStopsTheDecoderAndALateEndStoresNothing) {
    room->ShowDanceRoom();
    room->SelectVideo();
    host->StartDecode(0, 30);  // no frames announced: no progress, and no division
    host->DecodeFrame();
    Frame();
    EXPECT_EQ(strip->CurrentDanceRoomMainUI->PercentText->text, "0%");
    strip->OnCancelLoadBtnPressed();
    EXPECT_EQ(host->CountOf("stopDecode"), 1);
    EXPECT_FALSE(room->IsDecodingData);
    for (auto& p : strip->mainUIs) EXPECT_FALSE(p->CancelBtn->gameObject().activeSelf());
    const std::string decoded = dir.File("late.txt");
    // The late file is a proper result, so if it is not stored the cancelling is the reason and
    // not its content.
    WriteDecoded(decoded, 3);
    host->FinishDecode("", decoded);  // already on its way when the user cancelled
    // The first frame delivers the late end, and the second gives a store put off by a frame the
    // chance to show up.
    Frame();
    Frame();
    EXPECT_EQ(room->danceDatas.size(), 3u);
    EXPECT_FALSE(prefs->HasKey("DancePath3"));
    strip->OnClickBack();  // the back button works again
    EXPECT_FALSE(DanceRoomManager::IsInDanceRoom);
}

TEST_F(DanceRoomTest, AStoredTrackThatIsGoneOrABrokenCountFallsBackToTheBuiltIns) {
    // The constructor has already started the app once, so these values overwrite what it saved
    // and are read by the restart. Index 7 has no track and a count of -4 is impossible. The room
    // falls back to track 1 of the three built-ins and writes the count 3 again.
    prefs->SetInt("CurrentDanceDataIndex", 7);
    prefs->SetInt("DanceDatasLength", -4);
    Start();
    EXPECT_EQ(room->danceDatas.size(), 3u);
    EXPECT_EQ(room->currentDanceIndex, 1);
    EXPECT_EQ(PageInView(), 2);
    EXPECT_EQ(prefs->GetInt("DanceDatasLength"), 3);
}

}  // namespace
