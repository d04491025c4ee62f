#pragma once
// All sound of the app: one source per sound effect, the mini-game's combo ladder
// (a list of sources), and the background music of dance skins. One switch, the
// local data record's `musicEnable`, gates it: while it is off no effect starts
// and the music source is held at volume 0 (it keeps running, so switching sound
// on mid-dance makes it audible from the next frame).
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "platform/engine/audio/audio.h"
#include "platform/engine/core/resources.h"

class MusicManager : public BaseInstance<MusicManager> {
  public:
    /// Template "MusicManager", in the base layer's list.
    static void RegisterTemplates();
    /// The shipped bundle of the sound clips and the dance music.
    static constexpr const char* kSoundBundle = "sounds";
    /// The dance music the bundle holds, made built-in resources as they arrive.
    static constexpr const char* kDanceMusic[] = {"Music/Dance0", "Music/Dance1", "Music/Dance2",
                                                  "Music/Dance3"};

    using Source = engine::Handle<engine::AudioSource>;
    Source jumpStart, jumpDown, gameStart, gameFail, gold;
    std::vector<Source> clips;
    Source hitBody, coverBody, coverChest, hitHead, fall, jump, wave, sayHi, unlock, getbubble,
        bubblebreak, rocket, spin, round, bgmSource;

    void PlayJumpStart() { Effect(jumpStart, "PlayJumpStart"); }
    void PlayJumpDown() { Effect(jumpDown, "PlayJumpDown"); }
    void GameStart() { Effect(gameStart, "GameStart"); }
    void GameFail() { Effect(gameFail, "GameFail"); }
    void PlayGold() { Effect(gold, "PlayGold"); }
    void PlayHitBody() { Effect(hitBody, "PlayHitBody"); }
    void PlayCoverBody() { Effect(coverBody, "PlayCoverBody"); }
    void PlayCoverChest() { Effect(coverChest, "PlayCoverChest"); }
    void PlayHitHead() { Effect(hitHead, "PlayHitHead"); }
    void PlayFall() { Effect(fall, "PlayFall"); }
    void PlayJump() { Effect(jump, "PlayJump"); }
    void PlayWave() { Effect(wave, "PlayWave"); }
    void PlayHi() { Effect(sayHi, "PlayHi"); }
    void PlayUnlock() { Effect(unlock, "PlayUnlock"); }
    void PlayGetBubble() { Effect(getbubble, "PlayGetBubble"); }
    void PlayBubbleBreak() { Effect(bubblebreak, "PlayBubbleBreak"); }
    void PlayRocket() { Effect(rocket, "PlayRocket"); }
    void PlaySpin() { Effect(spin, "PlaySpin"); }
    void PlayRound() { Effect(round, "PlayRound"); }
    /// The ladder's source `index` (past the end: the last one); gated.
    void Play(int index);
    /// Not gated: the wheel's sound stops when it comes to rest, whatever the switch.
    void StopSpin();
    /// The dance's music (none when the loaded asset was no sound clip); not gated.
    void SetBgmMusic(engine::AssetPtr clip);
    /// Not gated: the volume rule silences it while sound is off.
    void PlayBgmMusic();
    void StopBgmMusic();

    /// The switch as the sources obey it: on only when the record exists and says so.
    static bool SoundOn();

    /// The music clip set last (none after an empty value).
    engine::AssetPtr bgm;
    /// The operations asked of the manager, latest last (the last 64).
    std::vector<std::string> calls;

    /// Every source with its field name, the ladder's as "clips[i]".
    std::vector<std::pair<std::string, engine::AudioSource*>> Sources() const;

  protected:
    void OnInit() override;
    void Update() override;

  private:
    void Effect(const Source& source, const char* call);
    void Record(const char* call);
};

/// The sound on/off button: sends the analytics event, then flips the switch; its
/// two pictures follow the switch from the next frame.
class MusicToolUI : public engine::Component {
  public:
    engine::Handle<engine::Object> music_open;
    engine::Handle<engine::Object> music_close;
    bool isMusicOn = false;

    void OnClickMusic();

  protected:
    void Update() override;
};
