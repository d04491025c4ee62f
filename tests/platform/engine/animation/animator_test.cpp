/*
 * Steps an animation state machine through engine frames and checks its states, clip times and
 * events, then checks how its JSON text is parsed. The fixture parses one shared controller,
 * attaches it to an object and logs Start and End events with the state that was current.
 * Parameter changes take effect on the next frame, while Play and CrossFade act at once. The
 * parser tests feed in broken text: some faults leave no controller, others keep it with a default
 * in the spoiled field. For the latter, Describe flattens a controller to JSON so that it can be
 * compared whole.
 */
#include "platform/engine/animation/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
        // A fatal failure in SetUp skips the test body, so no test runs with an empty controller.
        ASSERT_TRUE(controller) << error;
        engine::Object* obj = rt.CreateObject("Model");
        animator = obj->AddComponent<engine::Animator>();
        animator->SetController(controller);
        // Adding the current state to the log tells apart clips that share the same function
        // names, such as "Start:Idle" and "Start:Wave".
        animator->AddEventReceiver(
            "Start", [this] { events.push_back("Start:" + animator->currentState()); });
        animator->AddEventReceiver("End",
                                   [this] { events.push_back("End:" + animator->currentState()); });
    }
    // Steps n frames of 0.1 s, so ten frames are one second of clip time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(0.1f);
    }
    engine::Runtime rt;
    std::shared_ptr<const engine::AnimatorController> controller;
    // Not owned here: it points at the component added to the object in rt and must not be used
    // after rt is gone.
    engine::Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ClipLengthsDriveStartAndEndEventsOnTheFrameClock) {
    rt.Step(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"Start:Idle"});
    events.clear();
    animator->SetBool("Wave", true);
    // The frame that enters Wave also advances it by 0.1 s. After eight more frames it stands at
    // 0.9 of its 1 s clip, and the ninth brings the end.
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->fadingFrom(), "Idle");
    EXPECT_EQ(events, std::vector<std::string>{"Start:Wave"});
    Frames(8);  // 0.9 s into the 1 s clip
    EXPECT_EQ(events.size(), 1u);
    // Compared with a tolerance because 0.1f has no exact binary form and the error adds up over
    // the frames.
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
    // The ends at 2 s and 4 s are crossed on the way to 4.1 s. At each crossing the event at the
    // clip's length comes before the one at time 0 of the next cycle. Stopping 0.1 s past the
    // second end keeps rounding from deciding the result.
    Frames(40);  // 4 s more: 4.1 s in total, two cycles complete
    EXPECT_EQ(events,
              (std::vector<std::string>{"End:Idle", "Start:Idle", "End:Idle", "Start:Idle"}));
}

TEST_F(AnimatorTest, BoolDroppedAndRaisedInOneFrameRestartsThePlayingState) {
    animator->SetBool("Wave", true);
    // 1.2 s, so the one-shot is over and holds at its end when the next steps begin.
    Frames(12);  // Wave started and ended
    events.clear();
    animator->SetBool("Wave", true);  // held: no restart
    Frames(1);
    EXPECT_TRUE(events.empty());
    // The parameter ends the frame with the value it had before, yet the state starts anew. The
    // animator must therefore take note of the drop itself and not just compare values from frame
    // to frame.
    animator->SetBool("Wave", false);
    animator->SetBool("Wave", true);
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"Start:Wave"});
    // One frame of 0.1 s into the 1 s clip, which shows that the time went back to 0.
    EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-4);
}

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimesWait) {
    rt.Step(0.1f);
    animator->SetTrigger("Spin");
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Spin");
    // Taking the transition resets the trigger; without that, Spin would be entered again as soon
    // as the state returned to Idle.
    EXPECT_FALSE(animator->GetBool("Spin"));
    // Transitions are looked at before time advances. Spin reaches 0.1 + 4 * 0.1 = 0.5 s, its full
    // length, on this frame, but exit time 1 is first seen as reached on the next one.
    Frames(4);  // 0.5 s: the clip reaches its end on this frame
    EXPECT_EQ(animator->currentState(), "Spin");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    // "greater" is strict: with threshold 2, a level of 2 stays in Idle and 3 moves on to High.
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
    // A frame takes one transition at most here: Wave to Idle now, and Idle to High on the next
    // frame, although Level has met its condition for some time.
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "High") << "entered by a transition";
    animator->Play("Idle");
    bool armed = true;
    // The state High plays the Idle clip, so its Start event fires with High as the current state.
    // The flag drops at the first Start event of whatever state, so Wave is set at most once.
    animator->AddEventReceiver("Start", [&] {
        if (armed && animator->currentState() == "High") animator->SetBool("Wave", true);
        armed = false;
    });
    Frames(1);
    EXPECT_EQ(animator->currentState(), "High") << "entered by Play";
    // Events fire after the frame's transitions were decided, so the value set in the receiver is
    // read one frame later.
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Wave") << "set by a clip event";
}

TEST_F(AnimatorTest, OverrideSlotReplacesTheClipAndAnEmptySlotPlaysNothing) {
    auto ov = std::make_shared<engine::AnimatorOverrideController>(controller);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Dances/Mine";
    clip->length = 0.3f;
    // The end event sits exactly at the clip's length of 0.3 s, which three frames reach.
    clip->events = {{0, "Start"}, {0.3f, "End"}};
    ov->Set("Slot 1", clip);
    animator->SetOverrideController(ov);
    animator->SetBool("Dance", true);
    Frames(3);
    EXPECT_EQ(animator->currentClip(), "Dances/Mine");
    // The log shows the state name Dance, since an override replaces the clip but not the state.
    EXPECT_EQ(events, (std::vector<std::string>{"Start:Dance", "End:Dance"}));

    events.clear();
    // The override controller is shared with the animator, so this change reaches it without
    // another SetOverrideController. An emptied slot means no clip; it does not bring back the
    // controller's own "Slot 1".
    ov->Set("Slot 1", nullptr);
    // Leaves Dance for one frame so that it is entered afresh with the empty slot.
    animator->SetBool("Dance", false);
    Frames(1);
    animator->SetBool("Dance", true);
    // 4 s, longer than the 3 s clip of the base controller, so that clip would have shown itself.
    Frames(40);
    EXPECT_EQ(animator->currentState(), "Dance");
    EXPECT_EQ(animator->currentClip(), "");
    // Idle may log its own Start events here, so the list need not be empty.
    for (auto& e : events) EXPECT_NE(e, "Start:Dance");
}

TEST_F(AnimatorTest, EventsCanBeFiredByHandWithTheClockDrivenFiringOff) {
    animator->SetClipEventsDriven(false);
    animator->SetBool("Wave", true);
    // 2 s covers both the start and the end of Wave, so either event would have shown up had the
    // clock fired it.
    Frames(20);
    EXPECT_TRUE(events.empty());
    animator->FireEvent("End");
    // The receiver ran inside FireEvent, without a frame step, and the state still came from the
    // clock-driven machine.
    EXPECT_EQ(events, std::vector<std::string>{"End:Wave"});
}

TEST_F(AnimatorTest, UnknownOrEmptyParametersAreHarmlessWithOneWarningEach) {
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("", true);
        animator->SetBool("NoSuch", true);
        // Wave is a bool, so this write is rejected and must not count as true; GetBool and the
        // state below confirm it.
        animator->SetInt("Wave", 4);  // another type
    }
    EXPECT_FALSE(animator->GetBool("NoSuch"));
    EXPECT_FALSE(animator->GetBool("Wave"));
    // One warning for "" and one for "NoSuch", although each was set three times. Repeats stay
    // silent, so code that sets a parameter every frame does not flood the log.
    EXPECT_EQ(log.Count("does not exist"), 2);
    EXPECT_EQ(log.Count("has another type"), 1);
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayAndCrossFadeStartAStateAtOnce) {
    animator->Play("Wave", 0.5f);
    // No frame has run since Play, so both the state and its starting point of half the clip apply
    // at once.
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    animator->CrossFade("Idle", 0.3f);
    EXPECT_TRUE(animator->isInTransition());
    // Three frames of 0.1 s cover the 0.3 s fade.
    Frames(3);
    EXPECT_FALSE(animator->isInTransition());
}

TEST(AnimatorController, BadTextIsAnErrorNotACrash) {
    // Invalid JSON, a top level that is not an object, a transition to an undefined state, an
    // unknown parameter type, an undefined default state, a negative length, and a parameter
    // without a name.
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

namespace {

// The controller as plain values, clips in the order the text lists them.
nlohmann::json Describe(const engine::AnimatorController& c, const nlohmann::json& doc) {
    nlohmann::json d = {{"name", c.name}, {"defaultState", c.defaultState}};
    for (auto& p : c.parameters)
        d["parameters"].push_back(
            {{"name", p.name}, {"type", static_cast<int>(p.type)}, {"default", p.defaultValue}});
    // Clips are found through the names in doc, so pass the unspoiled text: its names have to
    // exist in the controller. The arrays and keys follow the layout of the text, which lets one
    // JSON pointer address a field in both.
    for (auto& k : doc["clips"]) {
        auto clip = c.FindClip(k["name"].get<std::string>());
        nlohmann::json events = nlohmann::json::array();
        for (auto& e : clip->events) events.push_back({{"time", e.time}, {"function", e.function}});
        d["clips"].push_back({{"name", clip->name},
                              {"length", clip->length},
                              {"loop", clip->loop},
                              {"events", events}});
    }
    for (auto& s : c.states)
        d["states"].push_back({{"name", s.name}, {"clip", s.clip}, {"speed", s.speed}});
    for (auto& t : c.transitions) {
        nlohmann::json conditions = nlohmann::json::array();
        for (auto& cd : t.conditions)
            conditions.push_back({{"parameter", cd.parameter},
                                  {"mode", static_cast<int>(cd.mode)},
                                  {"threshold", cd.threshold}});
        d["transitions"].push_back({{"from", t.from},
                                    {"to", t.to},
                                    {"duration", t.duration},
                                    {"exitTime", t.exitTime},
                                    {"conditions", conditions}});
    }
    return d;
}

// One field to spoil, the value to put there, and the expected outcome.
struct Spoil {
    const char* pointer;
    nlohmann::json value;
    const char* error;        // after "test.json: "
    nlohmann::json fallback;  // what the field reads as; null: no controller
};

TEST(AnimatorController, AFieldOfTheWrongTypeIsALoadErrorNamingItsPath) {
    using J = nlohmann::json;
    // A default-constructed value is JSON null. It serves as a spoiled value in one case and as
    // the mark for "no controller" in the fallback column.
    const J null;
    // 1e300 is a valid JSON number but exceeds the float range of about 3.4e38, so it is refused
    // like a wrong type. A state's clip falls back to the state's own name: state 3 reads "Dance"
    // instead of "Slot 1".
    const Spoil cases[] = {
        // Numbers and flags take their defaults; the controller is kept.
        {"/clips/0/length", "long", "clips[0].length: expected a number, found \"long\"", 1.0},
        {"/clips/0/length", 1e300, "clips[0].length: expected a float, found 1e+300", 1.0},
        {"/clips/1/loop", 1, "clips[1].loop: expected true or false, found 1", false},
        {"/states/3/clip", 5, "states[3].clip: expected a string, found 5", "Dance"},
        {"/states/0/speed", true, "states[0].speed: expected a number, found true", 1.0},
        {"/transitions/0/duration", "0.2",
         "transitions[0].duration: expected a number, found \"0.2\"", 0.0},
        {"/transitions/3/exitTime", J::array(),
         "transitions[3].exitTime: expected a number, found an array", -1.0},
        {"/transitions/6/conditions/0/threshold", J::object(),
         "transitions[6].conditions[0].threshold: expected a number, found an object", 0.0},
        {"/parameters/0/default", "yes",
         "parameters[0].default: expected a number or true or false, found \"yes\"", 0.0},
        {"/defaultState", 3, "defaultState: expected a string, found 3", "Idle"},
        {"/name", 7, "name: expected a string, found 7", ""},
        // Names, kinds, lists and references leave no controller.
        {"/parameters/1/name", 3, "parameters[1].name: expected a string, found 3", null},
        {"/parameters/0/type", true, "parameters[0].type: expected a string, found true", null},
        {"/clips/2/name", null, "clips[2].name: expected a string, found null", null},
        {"/clips/0/events/1/time", "2", "clips[0].events[1].time: expected a number, found \"2\"",
         null},
        {"/clips/0/events/0/function", 0, "clips[0].events[0].function: expected a string, found 0",
         null},
        {"/clips/3/events", "none", "clips[3].events: expected an array, found \"none\"", null},
        {"/states/1", "Wave", "states[1]: expected an object, found \"Wave\"", null},
        {"/states", J::object(), "states: expected an array, found an object", null},
        {"/transitions/0/to", J::array(), "transitions[0].to: expected a string, found an array",
         null},
        {"/transitions/1/conditions/0/mode", 1,
         "transitions[1].conditions[0].mode: expected a string, found 1", null},
        {"/transitions/2/conditions/0/parameter", false,
         "transitions[2].conditions[0].parameter: expected a string, found false", null},
    };
    const J doc = J::parse(kController);
    std::string error;
    const auto goodController = engine::AnimatorController::Parse(kController, &error, "test.json");
    ASSERT_TRUE(goodController);
    EXPECT_EQ(error, "");
    // The baseline that each kept controller is compared with, apart from its spoiled field.
    const J good = Describe(*goodController, doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        // A fresh copy per case, so that one fault is present at a time.
        J spoiled = doc;
        // operator[] with a pointer creates a missing key, which is how fields absent from the
        // text, such as a state's speed, can be spoiled too.
        spoiled[J::json_pointer(c.pointer)] = c.value;
        auto got = engine::AnimatorController::Parse(spoiled.dump(), &error, "test.json");
        // A search rather than an exact match, because a refused controller may report more than
        // the one message.
        EXPECT_NE(error.find(std::string("test.json: ") + c.error), std::string::npos) << error;
        if (c.fallback.is_null()) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        ASSERT_TRUE(got);
        // A kept controller must report this message and nothing else. The string is reused
        // between cases, so Parse also has to replace the old text rather than add to it.
        EXPECT_EQ(error, std::string("test.json: ") + c.error);
        J expected = good;
        // Just the spoiled field may differ from the baseline, so a fault that disturbed its
        // neighbours would show up here.
        expected[J::json_pointer(c.pointer)] = c.fallback;
        EXPECT_EQ(Describe(*got, doc), expected);
    }
}

}  // namespace
