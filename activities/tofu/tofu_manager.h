#pragma once
// The mini-game in the app: one scene object that owns the game, steps it with the
// engine's fixed steps and frames, and ties it to the user's stored data (best
// score, gold, the tap guide, double gold). The mini-game layer resets it
// through the ITofuGame link that RegisterTofu binds.
#include <functional>
#include <memory>

#include "activities/tofu/tofu_game.h"
#include "activities/tofu/tofu_rank.h"
#include "platform/engine/core/object.h"

namespace engine {
class HttpRequest;
class Animator;
}  // namespace engine
class TofuUIUtil;
class EffectManager;

class TofuManager : public engine::Component {
  public:
    TofuManager();
    ~TofuManager() override;
    /// The live manager, or null.
    static TofuManager* Instance();
    /// The live manager, created in the current runtime when there is none.
    static TofuManager& Ensure();

    tofu::TofuGame game;
    tofu::TofuGameRankUI rank;
    /// The screens and the landing effects, children of the manager's object.
    engine::Handle<TofuUIUtil> uiUtil;
    engine::Handle<EffectManager> effects;
    /// Her animated copy in the game (the app's "TofuRole" template, when registered) and
    /// its animator, whose bools "Jump", "FlyLeft", "FlyRight" and "Flying" follow the
    /// game each frame.
    engine::Handle<engine::Object> tofuRole;
    engine::Handle<engine::Animator> roleAnimator;
    /// The template of her copy.
    static constexpr const char* kRoleTemplate = "TofuRole";

    /// The game stands still: the app shows the wallpaper or the mini-game is left.
    static bool Paused();
    /// The gold sound (the playing screen's flying coin).
    void PlayGold();

    /// The start screen's ranking button: the panel shows and asks the app server.
    void ShowRank();
    /// Uploads the run's score to the app server (only with a chat user record).
    void PostScore();
    bool rankPending() const { return rankRequest_ != nullptr; }
    bool postPending() const { return postRequest_ != nullptr; }

    /// The start screen's back button: the mini-game closes, the app view returns.
    void OnClickBack();
    /// The Android back key while the mini-game shows; false leaves it to the home screen.
    bool OnBackKey();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    std::shared_ptr<engine::HttpRequest> rankRequest_, postRequest_;
    void Update() override;

  private:
    /// The animator's bools from the game's flags.
    void UpdateAnimator();
    engine::Handle<engine::Object> scene_;  // the game's scene and camera
};

/// Binds the mini-game layer's reset to the manager (the composition root calls it).
void RegisterTofu();
