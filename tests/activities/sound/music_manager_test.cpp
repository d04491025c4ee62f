// The sound manager: every effect under the one switch, the combo ladder, the
// dance music held silent rather than stopped, the sound button, and the sound
// bundle that makes every catalogue dance's music resolve.
#include "activities/sound/music_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/sdk/umeng_manager.h"
#include "framework/core/base_instance.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/audio/audio.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "tests/support/app_harness.h"

namespace {

// Fills the clip with 8000 samples a second, so 0.5 s gives 4000. The length is what the timing
// tests measure against, and the name turns up in the recorded events.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->sampleRate = 8000;
    c->samples.assign(static_cast<size_t>(8000 * seconds), 0.1f);
    return c;
}

class MusicFixture : public ::testing::Test {
  protected:
    // The local data record is created before the music manager, so the sound switch has its
    // stored value from the start. Passing false leaves that record out altogether, and such a
    // fixture must not call SetSound.
    explicit MusicFixture(bool withRecord = true) {
        Create("UmengManager");  // the analytics manager takes the events
        if (withRecord) Create("LocalDataManager");
        music = Create("MusicManager")->GetComponent<MusicManager>();
        // Each source gets a clip named after its own field, so an event shows both which source
        // started and whether it played its own clip. The half second matters to the restart test.
        for (auto& [field, source] : music->Sources())
            source->SetClip(Clip("clip of " + field, 0.5f));
        device = engine::Audio::Recording();
        // One frame runs and the log is then emptied, so whatever start-up recorded is not counted
        // by a test that expects an exact number of events.
        rt.Step(kDt);
        device->Clear();
    }
    // OnCreate is called by hand here for objects that carry an IBaseInstance; others are only
    // instantiated.
    engine::Object* Create(const char* name) {
        engine::Object* o = rt.Instantiate(name);
        if (auto* init = o->GetComponent<IBaseInstance>()) init->OnCreate();
        return o;
    }
    void SetSound(bool on) { LocalDataManager::Instance()->SetMusicEnable(on); }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (auto& e : device->events()) out.push_back(engine::RecordingAudioDevice::Describe(e));
        return out;
    }
    static constexpr float kDt = 1.0f / 60;
    engine::Runtime rt;
    MusicManager* music = nullptr;
    engine::RecordingAudioDevice* device = nullptr;
};

struct Effect {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*play)(MusicManager&);
    const char* source;
};
// The method name is also turned into text, so one argument gives both the call and the name
// expected in music->calls. EFFECT(PlayHi, "sayHi") calls m.PlayHi() and is listed as "PlayHi".
#define EFFECT(op, source)                            \
    {                                                 \
#op, [](MusicManager & m) { m.op(); }, source \
    }
// The source has to be spelled out because it does not follow from the method: PlayHi uses
// "sayHi". Play(int) is absent since it takes an index, and the ladder test covers it.
const Effect kEffects[] = {
    EFFECT(PlayJumpStart, "jumpStart"),
    EFFECT(PlayJumpDown, "jumpDown"),
    EFFECT(GameStart, "gameStart"),
    EFFECT(GameFail, "gameFail"),
    EFFECT(PlayGold, "gold"),
    EFFECT(PlayHitBody, "hitBody"),
    EFFECT(PlayCoverBody, "coverBody"),
    EFFECT(PlayCoverChest, "coverChest"),
    EFFECT(PlayHitHead, "hitHead"),
    EFFECT(PlayFall, "fall"),
    EFFECT(PlayJump, "jump"),
    EFFECT(PlayWave, "wave"),
    EFFECT(PlayHi, "sayHi"),
    EFFECT(PlayUnlock, "unlock"),
    EFFECT(PlayGetBubble, "getbubble"),
    EFFECT(PlayBubbleBreak, "bubblebreak"),
    EFFECT(PlayRocket, "rocket"),
    EFFECT(PlaySpin, "spin"),
    EFFECT(PlayRound, "round"),
};

using MusicManagerTest = MusicFixture;

TEST_F(MusicManagerTest, EveryEffectStartsItsOwnSourceOnlyWhileSoundIsOn) {
    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.name);
        // The previous round ended with the switch off, so it is turned on again for each effect.
        SetSound(true);
        device->Clear();
        e.play(*music);
        // No frame is stepped between the call and this check, so the start must be recorded by
        // the call itself. The assertion also guards the index 0 reads below.
        ASSERT_EQ(device->events().size(), 1u);
        EXPECT_EQ(device->events()[0].kind, engine::RecordingAudioDevice::Kind::Start);
        EXPECT_EQ(device->events()[0].source, e.source);
        EXPECT_EQ(device->events()[0].clip, std::string("clip of ") + e.source);
        EXPECT_EQ(music->calls.back(), e.name);  // what the character's tests read

        SetSound(false);
        device->Clear();
        e.play(*music);
        EXPECT_TRUE(device->events().empty());
    }
}

TEST_F(MusicManagerTest, AnEffectPlayedAgainRestartsItsOneVoice) {
    music->PlayJump();
    rt.Step(0.2f);
    music->PlayJump();
    ASSERT_EQ(device->events().size(), 2u);
    EXPECT_EQ(device->events()[0].voice, device->events()[1].voice);
    // 0.2 s had already played, so a time of 0 shows that the second call rewound the source
    // rather than letting it run on.
    EXPECT_FLOAT_EQ(music->jump->time(), 0);
    // Counted from the first start this is 0.65 s, past the 0.5 s clip; counted from the restart
    // it is 0.45 s, still inside it. The next 0.1 s brings the restart to 0.55 s, and it ends.
    rt.Step(0.45f);  // 0.45 s into the restart: still sounding, not ended by the first start
    EXPECT_TRUE(music->jump->isPlaying());
    rt.Step(0.1f);
    EXPECT_FALSE(music->jump->isPlaying());
    EXPECT_EQ(Events().back(), "end jump");
}

TEST_F(MusicManagerTest, SwitchingSoundOffLetsASoundingEffectFinish) {
    music->PlayGold();
    // The switch is looked at when an effect starts and does not cut one already sounding: gold
    // has played almost none of its 0.5 s here, while the fall asked for afterwards is refused.
    SetSound(false);
    rt.Step(kDt);
    EXPECT_TRUE(music->gold->isPlaying());
    music->PlayFall();
    EXPECT_FALSE(music->fall->isPlaying());
}

TEST_F(MusicManagerTest, TheLadderClimbsThenRepeatsItsTopAndRefusesWhatItCannotPlay) {
    struct Case {
        int index;
        int source;  // -1: nothing plays
    };
    // Index 4 is the top step, so 5 and 50 both come down to clips[4]. A negative index is
    // refused, not raised to 0.
    for (Case c : std::vector<Case>{{0, 0}, {3, 3}, {4, 4}, {5, 4}, {50, 4}, {-1, -1}}) {
        SCOPED_TRACE(c.index);
        device->Clear();
        music->Play(c.index);
        if (c.source < 0) {
            EXPECT_TRUE(device->events().empty());
        } else {
            ASSERT_EQ(device->events().size(), 1u);
            EXPECT_EQ(device->events()[0].source, "clips[" + std::to_string(c.source) + "]");
        }
    }
    SetSound(false);
    device->Clear();
    music->Play(0);
    EXPECT_TRUE(device->events().empty());
    // With no clips there is no top step to fall back on, so even index 0 must be refused. Sound
    // is switched on again first, so that the silence comes from the empty list and not from the
    // switch.
    music->clips.clear();
    SetSound(true);
    music->Play(0);
    EXPECT_TRUE(device->events().empty());
}

TEST_F(MusicManagerTest, TheWheelSoundStopsWhateverTheSwitchSays) {
    music->PlaySpin();
    SetSound(false);
    // Starting depends on the switch but stopping must not, or a wheel sound begun before the
    // switch went off could not be ended by this call.
    music->StopSpin();
    EXPECT_FALSE(music->spin->isPlaying());
    EXPECT_EQ(Events().back(), "stop spin");
}

TEST_F(MusicManagerTest, TheDanceMusicRunsSilentWhileSoundIsOffAndIsHeardFromTheNextFrame) {
    SetSound(false);
    music->SetBgmMusic(std::make_shared<engine::AudioClipAsset>([] {
        engine::AudioClipAsset a;
        a.name = "Music/Dance1";
        a.clip = Clip("Music/Dance1", 3);
        return a;
    }()));
    // Unlike an effect, the music does start with the switch off. That keeps its position moving
    // with the dance, so switching sound on only has to raise the volume.
    music->PlayBgmMusic();
    EXPECT_TRUE(music->bgmSource->isPlaying());
    EXPECT_EQ(Events(), std::vector<std::string>{"start bgmSource Music/Dance1 0 loop"});
    SetSound(true);
    EXPECT_EQ(music->bgmSource->volume(), 0);  // the rule runs each frame
    rt.Step(kDt);
    EXPECT_EQ(music->bgmSource->volume(), 1);
    SetSound(false);
    rt.Step(kDt);
    EXPECT_EQ(music->bgmSource->volume(), 0);
    EXPECT_TRUE(music->bgmSource->isPlaying());  // silenced, never stopped
    EXPECT_EQ(Events().back(), "volume bgmSource 0");
    music->StopBgmMusic();
    EXPECT_FALSE(music->bgmSource->isPlaying());
}

TEST_F(MusicManagerTest, AMusicAssetThatIsNoSoundClearsTheMusic) {
    auto text = std::make_shared<engine::BytesAsset>();
    text->name = "Music/Dance2";
    text->bytes = {'n', 'o', 't', ' ', 'w', 'a', 'v'};
    // The bytes asset is not an AudioClipAsset, so it gives no clip. The fixture had put a clip on
    // the source, and finding null below shows that the old one was taken away rather than kept.
    music->SetBgmMusic(text);
    EXPECT_EQ(music->bgm, nullptr);
    EXPECT_EQ(music->bgmSource->clip(), nullptr);
    music->PlayBgmMusic();
    EXPECT_FALSE(music->bgmSource->isPlaying());
}

class MusicWithoutRecord : public MusicFixture {
  protected:
    // TEST_F builds its fixture without arguments, so this class exists to pass the false.
    MusicWithoutRecord() : MusicFixture(false) {}
};

TEST_F(MusicWithoutRecord, NothingSoundsBeforeTheLocalDataRecordExists) {
    for (const Effect& e : kEffects) e.play(*music);
    music->Play(0);
    EXPECT_TRUE(device->events().empty());
    // The event log is checked before this call, because the music source may start even without a
    // record. What must hold then is that its volume stays 0.
    music->PlayBgmMusic();
    rt.Step(kDt);
    EXPECT_EQ(music->bgmSource->volume(), 0);
}

TEST_F(MusicManagerTest, TheSoundButtonSendsItsEventThenFlipsTheStoredSwitch) {
    engine::Object* button = rt.CreateObject("MusicBtn");
    auto* tool = button->AddComponent<MusicToolUI>();
    tool->music_open = rt.CreateObject("music_open", button)->handle();
    tool->music_close = rt.CreateObject("music_close", button)->handle();
    // The button's pictures are set in its frame update, so a frame must pass before they can be
    // read.
    rt.Step(kDt);
    EXPECT_TRUE(tool->music_open->activeSelf());
    EXPECT_FALSE(tool->music_close->activeSelf());

    tool->OnClickMusic();
    ASSERT_FALSE(UmengManager::SentEvents().empty());
    // The event names what the tap does, not the state before it: sound was on, so this tap closes
    // it.
    EXPECT_EQ(UmengManager::SentEvents().back().first, "btn_close_music");
    EXPECT_FALSE(LocalDataManager::Instance()->musicEnable());
    // The stored number runs opposite to musicEnable(): 1 means off and 0 means on. The default of
    // -1 tells a missing key from either.
    EXPECT_EQ(rt.prefs().GetInt("musicEnable", -1), 1);  // stored at once
    EXPECT_TRUE(tool->music_open->activeSelf());         // the pictures swap next frame
    rt.Step(kDt);
    EXPECT_FALSE(tool->music_open->activeSelf());
    EXPECT_TRUE(tool->music_close->activeSelf());

    tool->OnClickMusic();
    EXPECT_EQ(UmengManager::SentEvents().back().first, "btn_open_music");
    EXPECT_EQ(rt.prefs().GetInt("musicEnable", -1), 0);
    rt.Step(kDt);
    EXPECT_TRUE(tool->music_open->activeSelf());
}

TEST(SoundBundle, EveryEffectAndEveryCatalogueDanceMusicResolves) {
    AppHarness h;
    h.Build();
    h.Seconds(4);  // the base layer's managers, then the shipped sound bundle
    MusicManager* music = MusicManager::Instance();
    ASSERT_NE(music, nullptr);
    for (auto& [field, source] : music->Sources()) {
        // This source gets its clip from SetBgmMusic when a dance is chosen; the dance tracks are
        // checked through the catalogue below.
        if (field == "bgmSource") continue;
        EXPECT_NE(source->clip(), nullptr) << field;
        // EXPECT_NE lets the test go on after a failure, so a null clip must be kept away from
        // length().
        if (source->clip()) {
            EXPECT_GT(source->clip()->length(), 0.05f) << field;
        }
    }
    auto* catalogue = h.rt->resources().LoadText("catalogue/skin_data");
    ASSERT_NE(catalogue, nullptr);
    auto doc = nlohmann::json::parse(catalogue->text);
    // Without this the loop below would pass on an empty list. A missing key fails here too, since
    // indexing the document then yields a null value, which counts as empty.
    ASSERT_FALSE(doc["danceAnims"].empty());
    for (const auto& dance : doc["danceAnims"]) {
        const std::string path = dance["audioClipPath"].get<std::string>();
        // The cast gives null both when nothing loads and when the path loads some other kind of
        // asset.
        auto asset =
            std::dynamic_pointer_cast<engine::AudioClipAsset>(h.rt->resources().Load(path));
        ASSERT_NE(asset, nullptr) << path;
        EXPECT_GT(asset->clip->length(), 2.0f) << path;
    }
}

}  // namespace
