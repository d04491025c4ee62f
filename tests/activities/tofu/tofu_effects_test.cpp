// The landing effects' pool and what a run asks of the sound and the effects: the
// pool hands out idle copies, makes new ones only when several of a kind play at
// once, and takes every copy back when its particles stop; a run plays its
// sounds at the jump, the landing's combo step, the death and a relive.
#include "activities/tofu/tofu_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "activities/tofu/tofu_game.h"
#include "platform/engine/core/runtime.h"

namespace {

class EffectPool : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Object* o = rt.CreateObject("EffectManager");
        m = o->AddComponent<EffectManager>();
        // The list of effects is in place before OnCreate, which sets the pool up from it.
        m->effects = EffectManager::DefaultEffects();
        m->OnCreate();
        rt.Step(1.0f / 60);
    }
    engine::Runtime rt;
    EffectManager* m = nullptr;
};

TEST_F(EffectPool, StartsWithOneIdleCopyPerKind) {
    EXPECT_EQ(m->created(), 2);
    EXPECT_EQ(m->idle(EffectEnum::JumpComplete), 1u);
    EXPECT_EQ(m->idle(EffectEnum::JumpComb), 1u);
    // Taking a copy removes it from the idle ones, so the idle counts are checked first. The copy
    // is still a child of the manager until the caller moves it.
    EffectController* e = m->GetEffectByType(EffectEnum::JumpComb);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, EffectEnum::JumpComb);
    EXPECT_EQ(e->gameObject().parent(), &m->gameObject());
}

TEST_F(EffectPool, TwoLandingsInARowTakeTwoCopiesAndBothComeBack) {
    engine::Object* block = rt.CreateObject("Block");
    std::vector<EffectController*> playing;
    for (int landing = 0; landing < 2; ++landing) {
        EffectController* e = m->GetEffectByType(EffectEnum::JumpComplete);
        ASSERT_NE(e, nullptr);
        // The caller hangs the copy on the block, and the pool has to undo that when the particles
        // stop, which the parent check further down confirms.
        e->gameObject().SetParent(block, false);
        m->PlayEffect(*e);
        playing.push_back(e);
        // A tenth of a second is too short for the effect to end, so the first copy is still out
        // when the second landing asks. The pool then makes one more: 2 at the start, 3 now.
        rt.Step(0.1f);
    }
    EXPECT_NE(playing[0], playing[1]);
    EXPECT_EQ(m->created(), 3) << "the second landing found the pool empty";
    EXPECT_EQ(m->idle(EffectEnum::JumpComplete), 0u);
    rt.RunFor(1.0, 1.0f / 60);
    EXPECT_EQ(m->idle(EffectEnum::JumpComplete), 2u);
    for (EffectController* e : playing) {
        EXPECT_FALSE(e->ps->isPlaying());
        EXPECT_EQ(e->gameObject().parent(), &m->gameObject()) << "back under the manager";
    }
    // Later landings reuse them.
    for (int landing = 0; landing < 6; ++landing) {
        EffectController* e = m->GetEffectByType(EffectEnum::JumpComplete);
        m->PlayEffect(*e);
        // This wait lets a copy come back before the next landing, so six more landings need no
        // new one.
        rt.RunFor(0.7, 1.0f / 60);
    }
    EXPECT_EQ(m->created(), 3);
}

// ---- what a run asks of the sound and the effects ----

struct Heard {
    std::vector<std::string> sounds;
    std::vector<std::pair<size_t, engine::Color>> bursts;
    // The callbacks hold a pointer to this object, so it must stay in place and outlive the game
    // that is given the host.
    tofu::TofuHost Host() {
        tofu::TofuHost h;
        h.sound = [this](tofu::TofuSound s, int i) {
            // The sound's enum value is used as the index, so this list must keep the order of
            // TofuSound.
            static const char* names[] = {"JumpStart", "JumpDown",  "GameStart",   "GameFail",
                                          "Combo",     "GetBubble", "BubbleBreak", "Rocket"};
            std::string n = names[static_cast<int>(s)];
            // Only the combo's index is kept in the text, giving "Combo0", "Combo1" and so on.
            if (s == tofu::TofuSound::Combo) n += std::to_string(i);
            sounds.push_back(n);
        };
        h.perfectLanding = [this](size_t i, engine::Color c) { bursts.push_back({i, c}); };
        return h;
    }
};

void RunFor(tofu::TofuGame& g, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) g.Advance(1.0f / 60);
}

/// Taps once the newest block is near enough to slide under her.
void TapOnTime(tofu::TofuGame& g) {
    // Gives up after 600 frames, which is 10 s of game time, so a block that never comes fails the
    // test instead of hanging it.
    for (int i = 0; i < 600; ++i) {
        const tofu::TofuBlock* b = g.current();
        // The distance at which to tap grows with the block's speed but is at least 0.37: at speed
        // 1 she jumps at 0.62, while at 0.5 the product is 0.31 and 0.37 is used.
        if (b && b->isMoving && !b->isJumpComplete && b->startDelay <= 0 &&
            std::fabs(b->x) <= std::max(b->moveSpeed * 0.62f, 0.37f)) {
            g.Tap();
            // The tap is read during a frame, so one is run before returning.
            g.Advance(1.0f / 60);
            return;
        }
        g.Advance(1.0f / 60);
    }
    // FAIL leaves only this helper; the calling test carries on, and its score check then stops
    // it.
    FAIL() << "no block came";
}

TEST(TofuSounds, ARunPlaysItsSoundsAndAPerfectLandingItsEffects) {
    Heard heard;
    tofu::TofuGame g(heard.Host());
    g.ResetTofuGame();
    g.StartPlay();
    EXPECT_EQ(heard.sounds, (std::vector<std::string>{"GameStart"}));
    for (int i = 0; i < 2; ++i) {
        TapOnTime(g);
        // A second is enough for the jump to come down and the landing to be scored before the
        // next tap.
        RunFor(g, 1.0);
    }
    ASSERT_EQ(g.score, 2);
    EXPECT_EQ(heard.sounds,
              (std::vector<std::string>{"GameStart", "JumpStart", "Combo0", "JumpDown", "JumpStart",
                                        "Combo1", "JumpDown"}));
    ASSERT_EQ(heard.bursts.size(), 2u) << "two perfect landings";
    // Block 0 is the base she starts on, so the first landing is on block 1.
    EXPECT_EQ(heard.bursts[0].first, 1u);
    EXPECT_EQ(heard.bursts[1].first, 2u);
    EXPECT_EQ(heard.bursts[0].second, tofu::TofuColor(0));
    heard.sounds.clear();
    RunFor(g, 3);  // no tap: the side hit
    EXPECT_FALSE(g.isPlaying);
    EXPECT_EQ(heard.sounds, (std::vector<std::string>{"GameFail"}));
}

TEST(TofuRunEnd, TheEndReportsTheScoreAndALongRunAsksForTheInterstitial) {
    struct Case {
        int score;
        std::vector<std::string> events;
        int interstitials;
    };
    const std::vector<Case> cases = {
        {5, {"video_tofu_relive_no_ad", "event_tofu_score=5", "event_tofu_relive"}, 0},
        {12,
         {"video_tofu_relive_no_ad", "video_tofu_relive_have", "event_tofu_score=12",
          "event_tofu_relive"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        std::vector<std::string> events;
        // Mood starts at -1, which is no case's score, so a callback that is never made cannot
        // pass.
        int interstitials = 0, mood = -1;
        tofu::TofuHost h;
        h.event = [&](const std::string& n, const std::string& v) {
            // An event without a value is logged as its bare name, one with a value as
            // "event_tofu_score=5".
            events.push_back(v.empty() ? n : n + "=" + v);
        };
        h.interstitial = [&] { ++interstitials; };
        h.raiseMood = [&](int s) { mood = s; };
        tofu::TofuGame g(h);
        g.ResetTofuGame();
        g.StartPlay();
        RunFor(g, 1.2);
        // The score is written straight in rather than earned by landings, so no gold is collected
        // and the run ends on the start screen. Of the two scores, 12 brings the interstitial and
        // 5 does not.
        g.score = c.score;
        RunFor(g, 6);  // the side hit, 4 s of the death
        g.CloseRelive();
        EXPECT_EQ(g.screen, tofu::TofuScreen::Start) << "no gold: straight to the start screen";
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(interstitials, c.interstitials);
        EXPECT_EQ(mood, c.score);
    }
}

}  // namespace
