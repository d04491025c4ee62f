/*
 * Injects touches and keys and checks what game code reads from Input on each frame. Calls such as
 * Press and Release take effect at the next Step, and a component's Update then records the state
 * it sees. Tests compare those records by frame index, so frames[0] belongs to the first Step
 * after the fixture is built. Several events for one finger injected together are spread over
 * successive frames, which is why tests step further than the number of calls might suggest.
 */
#include "platform/engine/scene/input.h"

#include <gtest/gtest.h>

#include "platform/engine/core/runtime.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// What a component saw in its Update, frame by frame.
struct Seen {
    bool down, up, held;
    engine::Vector3 pos;
    int touches;
    TouchPhase phase0;
};

class Recorder : public engine::Component {
  public:
    std::vector<Seen> frames;

  protected:
    void Update() override {
        // GetTouch(0) is read even when touchCount is 0, so phase0 means something only in frames
        // where touches is above 0.
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                          Input::GetMouseButton(0), Input::mousePosition(), Input::touchCount(),
                          Input::GetTouch(0).phase});
    }
};

class InputTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    // Built by a member initialiser that uses rt, so rt has to stay declared above it.
    Recorder* rec = rt.CreateObject("rec")->AddComponent<Recorder>();
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
    }
};

TEST_F(InputTest, PressAndReleaseInjectedTogetherGiveADownFrameThenAnUpFrame) {
    Step();
    Input::Press(0, {100, 200});
    Input::Release(0, {160, 210});
    Step(3);
    ASSERT_EQ(rec->frames.size(), 4u);
    // frames[0] is the empty step before the injection, so the press shows in frames[1] and the
    // release in frames[2], each with its own position.
    const Seen& d = rec->frames[1];
    EXPECT_TRUE(d.down && d.held && !d.up);
    EXPECT_EQ(d.pos, (engine::Vector3{100, 200, 0}));
    EXPECT_EQ(d.phase0, TouchPhase::Began);
    const Seen& u = rec->frames[2];
    EXPECT_TRUE(u.up && !u.down && !u.held);
    EXPECT_EQ(u.pos, (engine::Vector3{160, 210, 0}));
    EXPECT_EQ(u.phase0, TouchPhase::Ended);
    EXPECT_EQ(u.touches, 1);
    // The ended touch is gone on the next frame; the pointer keeps its last position.
    const Seen& after = rec->frames[3];
    EXPECT_FALSE(after.up || after.down || after.held);
    EXPECT_EQ(after.touches, 0);
    EXPECT_EQ(after.pos, (engine::Vector3{160, 210, 0}));
}

TEST_F(InputTest, ACancelledTouchEndsLikeARelease) {
    Input::Press(0, {10, 20});
    Input::Move(0, {30, 20});
    Input::Cancel(0);
    Step(4);
    ASSERT_EQ(rec->frames.size(), 4u);
    // The press took frames[0], the move takes this one and the cancel the next. Cancel carries no
    // position, hence the check on the last known one.
    EXPECT_EQ(rec->frames[1].phase0, TouchPhase::Moved);
    EXPECT_EQ(rec->frames[2].phase0, TouchPhase::Canceled);
    EXPECT_TRUE(rec->frames[2].up);
    EXPECT_FALSE(rec->frames[2].held);
    EXPECT_EQ(rec->frames[2].pos, (engine::Vector3{30, 20, 0}));  // where it last was
    EXPECT_EQ(rec->frames[3].touches, 0);
}

TEST_F(InputTest, ASecondFingerIsATouchButNotThePrimaryPointer) {
    Input::Press(0, {10, 10});
    Step();
    Input::Press(1, {500, 500});
    Step();
    EXPECT_EQ(rec->frames[1].touches, 2);
    // Finger 0 went down a frame earlier, so a new down here could only come from finger 1.
    EXPECT_FALSE(rec->frames[1].down);
    EXPECT_EQ(rec->frames[1].pos, (engine::Vector3{10, 10, 0}));
    Input::Release(1, {500, 500});  // the second finger's release is no button-up
    Step();
    EXPECT_FALSE(rec->frames[2].up);
    EXPECT_TRUE(rec->frames[2].held);
    Input::Release(0, {12, 10});
    Step();
    EXPECT_TRUE(rec->frames[3].up);
}

TEST_F(InputTest, StrayMovesAndReleasesOfUnknownFingersAreIgnored) {
    Input::Move(3, {1, 1});
    Input::Release(4, {1, 1});
    Input::Cancel(5);
    Step();
    EXPECT_EQ(rec->frames[0].touches, 0);
    EXPECT_FALSE(rec->frames[0].up);
    // Ignored events must still leave the queue, or they would stay pending for later frames.
    EXPECT_EQ(Input::PendingCount(), 0u);
}

TEST_F(InputTest, TheBackKeyReadsAsPressedDuringTheNextFrameOnly) {
    Step();
    Input::PressKey(engine::KeyCode::Escape);
    // Injecting alone changes nothing; the key reads as down only once a Step has picked it up,
    // and the following Step clears it.
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
}

TEST(InputFreshApp, ANewRuntimeStartsWithNoTouchesAndTheDefaultScreen) {
    {
        engine::Runtime rt;
        engine::Screen::SetSize(720, 1280);
        Input::Press(0, {1, 1});
        rt.Step(0.016f);
        EXPECT_TRUE(Input::GetMouseButton(0));
    }
    // The first runtime has already been destroyed with its finger still down and its screen
    // resized, so both must be back to their defaults here.
    engine::Runtime rt2;
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 2400);
    // The fresh runtime applies injected input too.
    Input::Press(0, {2, 2});
    rt2.Step(0.016f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
