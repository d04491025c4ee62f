#include "platform/engine/animation/animator.h"

#include <gtest/gtest.h>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {

// Idle loops for 2 s; "Wave" plays a 1 s one-shot while its bool holds; "Spin" is a
// trigger with an exit time; "Dance" plays whatever the slot "Slot 1" holds.
constexpr const char* kController = R"({
  "name": "Test", "defaultState": "Idle",
  "parameters": [ {"name": "Wave", "type": "bool"}, {"name": "Spin", "type": "trigger"},
                  {"name": "Dance", "type": "bool"}, {"name": "Level", "type": "int"} ],
  "clips": [
    {"name": "Idle", "length": 2, "loop": true,
     "events": [{"time": 0, "function": "Start"}, {"time": 2, "function": "End"}]},
    {"name": "Wave", "length": 1, "loop": false,
     "events": [{"time": 0, "function": "Start"}, {"time": 1, "function": "End"}]},
    {"name": "Spin", "length": 0.5, "loop": false, "events": []},
    {"name": "Slot 1", "length": 3, "loop": false,
     "events": [{"time": 0, "function": "Start"}, {"time": 3, "function": "End"}]} ],
  "states": [ {"name": "Idle"}, {"name": "Wave"}, {"name": "Spin"},
              {"name": "Dance", "clip": "Slot 1"}, {"name": "High", "clip": "Idle"} ],
  "transitions": [
    {"from": "Any", "to": "Wave", "duration": 0.2, "conditions": [{"parameter": "Wave", "mode": "if"}]},
    {"from": "Wave", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Wave", "mode": "ifNot"}]},
    {"from": "Idle", "to": "Spin", "conditions": [{"parameter": "Spin", "mode": "if"}]},
    {"from": "Spin", "to": "Idle", "exitTime": 1},
    {"from": "Any", "to": "Dance", "conditions": [{"parameter": "Dance", "mode": "if"}]},
    {"from": "Dance", "to": "Idle", "conditions": [{"parameter": "Dance", "mode": "ifNot"}]},
    {"from": "Idle", "to": "High", "conditions": [{"parameter": "Level", "mode": "greater", "threshold": 2}]} ]
})";

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        controller = engine::AnimatorController::Parse(kController, &error);
        ASSERT_TRUE(controller) << error;
        engine::Object* obj = rt.CreateObject("Model");
        animator = obj->AddComponent<engine::Animator>();
        animator->SetController(controller);
        animator->AddEventReceiver(
            "Start", [this] { events.push_back("Start:" + animator->currentState()); });
        animator->AddEventReceiver("End",
                                   [this] { events.push_back("End:" + animator->currentState()); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(0.1f);
    }
    engine::Runtime rt;
    std::shared_ptr<const engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ClipLengthsDriveStartAndEndEventsOnTheFrameClock) {
    rt.Step(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"Start:Idle"});
    events.clear();
    animator->SetBool("Wave", true);
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->fadingFrom(), "Idle");
    EXPECT_EQ(events, std::vector<std::string>{"Start:Wave"});
    Frames(8);  // 0.9 s into the 1 s clip
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NEAR(animator->normalizedTime(), 0.9f, 1e-4);
    Frames(1);
    EXPECT_EQ(events.back(), "End:Wave");
    Frames(10);  // a one-shot holds at its end and fires its end event once
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryCycle) {
    rt.Step(0.1f);  // Start at 0
    events.clear();
    Frames(40);  // 4 s more: 4.1 s in total, two cycles complete
    EXPECT_EQ(events,
              (std::vector<std::string>{"End:Idle", "Start:Idle", "End:Idle", "Start:Idle"}));
}

TEST_F(AnimatorTest, BoolDroppedAndRaisedInOneFrameRestartsThePlayingState) {
    animator->SetBool("Wave", true);
    Frames(12);  // Wave started and ended
    events.clear();
    animator->SetBool("Wave", true);  // held: no restart
    Frames(1);
    EXPECT_TRUE(events.empty());
    animator->SetBool("Wave", false);
    animator->SetBool("Wave", true);
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"Start:Wave"});
    EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-4);
}

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimesWait) {
    rt.Step(0.1f);
    animator->SetTrigger("Spin");
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Spin");
    EXPECT_FALSE(animator->GetBool("Spin"));
    Frames(4);  // 0.5 s: the clip reaches its end on this frame
    EXPECT_EQ(animator->currentState(), "Spin");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetInt("Level", 2);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetInt("Level", 3);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "High");
}

// A transition whose condition came true while another state played fires once its
// state is entered, however that happens; one set from a clip event fires next frame.
TEST_F(AnimatorTest, TransitionsAreLookedAtAgainAfterEachChangeTheyRead) {
    animator->SetBool("Wave", true);
    Frames(2);
    ASSERT_EQ(animator->currentState(), "Wave");
    animator->SetInt("Level", 3);  // Idle -> High only
    Frames(3);
    EXPECT_EQ(animator->currentState(), "Wave");
    animator->SetBool("Wave", false);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "High") << "entered by a transition";
    animator->Play("Idle");
    bool armed = true;
    animator->AddEventReceiver("Start", [&] {
        if (armed && animator->currentState() == "High") animator->SetBool("Wave", true);
        armed = false;
    });
    Frames(1);
    EXPECT_EQ(animator->currentState(), "High") << "entered by Play";
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Wave") << "set by a clip event";
}

TEST_F(AnimatorTest, OverrideSlotReplacesTheClipAndAnEmptySlotPlaysNothing) {
    auto ov = std::make_shared<engine::AnimatorOverrideController>(controller);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Dances/Mine";
    clip->length = 0.3f;
    clip->events = {{0, "Start"}, {0.3f, "End"}};
    ov->Set("Slot 1", clip);
    animator->SetOverrideController(ov);
    animator->SetBool("Dance", true);
    Frames(3);
    EXPECT_EQ(animator->currentClip(), "Dances/Mine");
    EXPECT_EQ(events, (std::vector<std::string>{"Start:Dance", "End:Dance"}));

    events.clear();
    ov->Set("Slot 1", nullptr);
    animator->SetBool("Dance", false);
    Frames(1);
    animator->SetBool("Dance", true);
    Frames(40);
    EXPECT_EQ(animator->currentState(), "Dance");
    EXPECT_EQ(animator->currentClip(), "");
    for (auto& e : events) EXPECT_NE(e, "Start:Dance");
}

TEST_F(AnimatorTest, EventsCanBeFiredByHandWithTheClockDrivenFiringOff) {
    animator->SetClipEventsDriven(false);
    animator->SetBool("Wave", true);
    Frames(20);
    EXPECT_TRUE(events.empty());
    animator->FireEvent("End");
    EXPECT_EQ(events, std::vector<std::string>{"End:Wave"});
}

TEST_F(AnimatorTest, UnknownOrEmptyParametersAreHarmlessWithOneWarningEach) {
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("", true);
        animator->SetBool("NoSuch", true);
        animator->SetInt("Wave", 4);  // another type
    }
    EXPECT_FALSE(animator->GetBool("NoSuch"));
    EXPECT_FALSE(animator->GetBool("Wave"));
    EXPECT_EQ(log.Count("does not exist"), 2);
    EXPECT_EQ(log.Count("has another type"), 1);
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayAndCrossFadeStartAStateAtOnce) {
    animator->Play("Wave", 0.5f);
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    animator->CrossFade("Idle", 0.3f);
    EXPECT_TRUE(animator->isInTransition());
    Frames(3);
    EXPECT_FALSE(animator->isInTransition());
}

TEST(AnimatorController, BadTextIsAnErrorNotACrash) {
    const char* bad[] = {
        "not json",
        "[]",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
        R"({"parameters": [{"name": "x", "type": "colour"}]})",
        R"({"states": [{"name": "A"}], "defaultState": "Z"})",
        R"({"clips": [{"name": "c", "length": -1}]})",
        R"({"parameters": [{"type": "bool"}]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(engine::AnimatorController::Parse(text, &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
