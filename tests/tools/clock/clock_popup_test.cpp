// The alarm's pop-up in the started app: its done and later buttons are widgets a
// finger presses; the note's button is hidden while an alarm's show.
#include <gtest/gtest.h>

#include "framework/core/time_util.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "tests/support/app_harness.h"
#include "tools/clock/clock_and_note_ui.h"
#include "tools/reminders/reminder_managers.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

class ClockPopup : public ::testing::Test {
  protected:
    void SetUp() override {
        LiveWallpaperManagerDroid::isInActivity = false;  // as the wallpaper: no auto-close
        h.Build();
        h.Seconds(4);
        ASSERT_TRUE(ClockAndNoteUI::IsInit());
        ASSERT_TRUE(ClockManager::IsInit());
    }
    engine::Vector2 PointOf(const std::string& path) {
        engine::Object* o = ClockAndNoteUI::Instance()->gameObject().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<engine::RectTransform>()->worldRect().center()
                 : engine::Vector2{};
    }
    void Tap(engine::Vector2 at) {
        engine::Input::Tap(at);
        h.Frames(3);
    }
    AppHarness h;
};

TEST_F(ClockPopup, TheLaterButtonUnderAFingerSnoozesTenMinutesAndCloses) {
    ClockAndNoteUI::ShowClockOrNoteBtns(true);
    h.Frames(1);
    EXPECT_TRUE(ClockAndNoteUI::Instance()->ClockBtns->activeInHierarchy());
    EXPECT_FALSE(ClockAndNoteUI::Instance()->NoteBtn->activeInHierarchy());
    // A tap where the note's button would be (it is hidden) closes nothing.
    ClockAndNoteUI::ShowClockOrNoteBtns(false);
    const engine::Vector2 note = PointOf("NoteBtn");
    ClockAndNoteUI::ShowClockOrNoteBtns(true);
    h.Frames(1);
    Tap(note + engine::Vector2{0, 300});
    EXPECT_TRUE(ClockAndNoteUI::IsPopShowing);

    const engine::DateTime before = TimeUtil::Now();
    Tap(PointOf("ClockBtns/LaterBtn"));
    EXPECT_FALSE(ClockAndNoteUI::IsPopShowing);
    const ClockSchedule& s = ClockManager::Instance()->schedule;
    ASSERT_TRUE(s.hasNext);
    EXPECT_GE(s.nextClockTime, before.AddMinutes(10));
    EXPECT_LE(s.nextClockTime, TimeUtil::Now().AddMinutes(10));
    EXPECT_FALSE(ClockAndNoteUI::Instance()->ClockBtns->activeInHierarchy());
}

TEST_F(ClockPopup, TheNotesButtonClosesTheNotesPopUp) {
    ClockAndNoteUI::ShowClockOrNoteBtns(false);
    h.Frames(1);
    Tap(PointOf("NoteBtn"));
    EXPECT_FALSE(ClockAndNoteUI::IsPopShowing);
}

}  // namespace
