// Reading face clips (a field of the wrong type is a load error naming its path) and
// playing them.
#include "platform/engine/animation/face.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/core/runtime.h"

namespace {

// The test cases address these clips by index: clip 0 loops and clip 1 plays once. Reordering them
// breaks the paths and the expected fallbacks.
constexpr const char* kClips = R"({"clips": [
  {"name": "Face_Idle", "length": 3, "loop": true, "weights": {"mouth_smile": 20}},
  {"name": "Face_Angry", "length": 2, "loop": false,
   "weights": {"brow_angry": 80, "mouth_frown": 60}}]})";

// Writes the set back in the shape of kClips, so one JSON pointer finds the same field in the
// input and in the description.
nlohmann::json Describe(const engine::FaceClipSet& set) {
    nlohmann::json d = nlohmann::json::array();
    for (auto& c : set.clips)
        d.push_back(
            {{"name", c.name}, {"length", c.length}, {"loop", c.loop}, {"weights", c.weights}});
    return {{"clips", d}};
}

struct Spoil {
    const char* pointer;
    nlohmann::json value;
    const char* error;            // after "faces.json: "
    bool kept;                    // the set is still read
    const char* fallbackPointer;  // what is left out or reset in the description
    nlohmann::json fallback;      // the value there (discarded: the member is left out)
};

TEST(FaceClipSet, AFieldOfTheWrongTypeIsALoadErrorNamingItsPath) {
    using J = nlohmann::json;
    // A discarded value can't be confused with a real fallback such as null or an empty object, so
    // it can stand for "remove the member".
    const J gone = J(J::value_t::discarded);
    // The fallbacks differ from what kClips holds (length 3 becomes 1.0, loop false becomes true),
    // so a reset shows up. The last three rows damage a name, a whole clip or the list, and then
    // no set is returned.
    const Spoil cases[] = {
        {"/clips/0/length", "3", "clips[0].length: expected a number, found \"3\"", true,
         "/clips/0/length", 1.0},
        {"/clips/1/loop", "no", "clips[1].loop: expected true or false, found \"no\"", true,
         "/clips/1/loop", true},
        {"/clips/1/weights/mouth_frown", "x",
         "clips[1].weights.mouth_frown: expected a number, found \"x\"", true,
         "/clips/1/weights/mouth_frown", gone},
        {"/clips/0/weights", J::array({20}), "clips[0].weights: expected an object, found an array",
         true, "/clips/0/weights", J::object()},
        {"/clips/1/name", 3, "clips[1].name: expected a string, found 3", false, "", nullptr},
        {"/clips/0", "Face_Idle", "clips[0]: expected an object, found \"Face_Idle\"", false, "",
         nullptr},
        {"/clips", J::object(), "clips: expected an array, found an object", false, "", nullptr},
    };
    std::string error;
    const auto goodSet = engine::FaceClipSet::Parse(kClips, &error, "faces.json");
    ASSERT_TRUE(goodSet);
    EXPECT_EQ(error, "");
    const J good = Describe(*goodSet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        J spoiled = J::parse(kClips);
        spoiled[J::json_pointer(c.pointer)] = c.value;
        auto got = engine::FaceClipSet::Parse(spoiled.dump(), &error, "faces.json");
        // A kept set still comes with an error text, so a non-null result alone doesn't mean the
        // file was clean.
        EXPECT_EQ(error, std::string("faces.json: ") + c.error);
        if (!c.kept) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        ASSERT_TRUE(got);
        // Comparing the whole description also shows that the other fields and the other clip came
        // through unchanged.
        J expected = good;
        const J::json_pointer at(c.fallbackPointer);
        // Erasing goes through the parent: for /clips/1/weights/mouth_frown it removes that key
        // from weights and leaves brow_angry at 80.
        if (c.fallback.is_discarded())
            expected[at.parent_pointer()].erase(at.back());
        else
            expected[at] = c.fallback;
        EXPECT_EQ(Describe(*got), expected);
    }
}

// A clip player on an object of a fresh runtime, playing one clip.
class ClipPlayerTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    // Initialized from rt, so it has to stay declared after it.
    engine::ClipPlayer* player = rt.CreateObject("Face")->AddComponent<engine::ClipPlayer>();

    // Tests may call this repeatedly with the same clip name, and they rely on the latest length
    // and loop flag being the ones played. A failed ASSERT here returns from this helper only, not
    // from the test.
    void PlayClip(float length, bool loop) {
        player->AddClip({"Clip", length, loop, {}});
        ASSERT_TRUE(player->SetClip("Clip"));
        ASSERT_TRUE(player->Play());
    }
};

TEST_F(ClipPlayerTest, ALoopingClipWrapsToTheTimeWithinItsCycle) {
    struct Case {
        float length;
        float step;
        float time;  // after the step
    };
    // 6.5 s in a 2 s clip is three cycles and 0.5 s. Four exact cycles of 0.25 s give 0, not 0.25.
    // A time of -1 means only the range is checked.
    const Case cases[] = {
        {2.0f, 0.5f, 0.5f},
        {2.0f, 2.5f, 0.5f},
        {2.0f, 6.5f, 0.5f},
        {0.25f, 1.0f, 0.0f},
        // Far below a frame: a step must not take longer than one remainder.
        {1e-30f, 1.0f / 60.0f, -1},
        {1e-6f, 3.0f, -1},
    };
    for (const Case& c : cases) {
        PlayClip(c.length, true);
        player->Advance(c.step);
        EXPECT_TRUE(player->isPlaying()) << c.length;
        EXPECT_GE(player->time(), 0.0f) << c.length;
        EXPECT_LT(player->time(), c.length) << c.length;
        if (c.time >= 0) {
            EXPECT_NEAR(player->time(), c.time, 1e-5f) << c.length;
        }
    }
}

TEST_F(ClipPlayerTest, AOneShotClipStopsAtItsEnd) {
    PlayClip(1.0f, false);
    player->Advance(0.4f);
    EXPECT_TRUE(player->isPlaying());
    // 0.4 + 0.8 = 1.2 s overshoots the 1 s clip, and the time must then rest at the length itself.
    player->Advance(0.8f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 1.0f);
}

}  // namespace
