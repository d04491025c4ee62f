#pragma once
// Music and sound effects as far as the character uses them. (Thin: the sound
// issue fills it in; for now it records what it was asked to play.)
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "platform/engine/core/resources.h"

class MusicManager : public BaseInstance<MusicManager> {
  public:
    void PlayJump() { calls.push_back("PlayJump"); }
    void PlayFall() { calls.push_back("PlayFall"); }
    void PlayHitBody() { calls.push_back("PlayHitBody"); }
    void PlayHitHead() { calls.push_back("PlayHitHead"); }
    void PlayCoverChest() { calls.push_back("PlayCoverChest"); }
    void PlayCoverBody() { calls.push_back("PlayCoverBody"); }
    void PlayGold() { calls.push_back("PlayGold"); }
    /// The dance's music (none when the loaded asset was no sound).
    void SetBgmMusic(engine::AssetPtr clip) {
        bgm = std::move(clip);
        calls.push_back("SetBgmMusic");
    }
    void PlayBgmMusic() { calls.push_back("PlayBgmMusic"); }
    void StopBgmMusic() { calls.push_back("StopBgmMusic"); }

    engine::AssetPtr bgm;
    std::vector<std::string> calls;
};
