#pragma once
// One run of the stacking game, frame by frame in game time: blocks slide in at
// the top of the stack, a tap makes her jump, she lands, hangs or falls, a side
// hit kills her unless she carries the bubble, a rocket block lifts her over a
// burst of fast blocks, a paid video continues the run (twice at most), and the
// result hands out the gold once. The character's vertical motion and the
// contacts run per fixed physics step from an accumulator; blocks, taps and the
// rocket run per frame; delayed steps run on the game clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/tofu/tofu_camera.h"
#include "activities/tofu/tofu_rules.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/random.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/physics_world.h"

namespace tofu {

/// The game's sound effects; `Combo` carries the ladder's index.
enum class TofuSound {
    JumpStart,
    JumpDown,
    GameStart,
    GameFail,
    Combo,
    GetBubble,
    BubbleBreak,
    Rocket
};

/// What the game asks of the rest of the app; every hook may be left empty.
struct TofuHost {
    std::function<bool()> isTofuGuide;    // the tap guide is done
    std::function<void()> tofuGuide;      // one guide showing counted
    std::function<bool()> hasDoubleGold;  // double gold runs
    std::function<bool()> interstitialShown;
    std::function<int()> maxScore;                // stored best score
    std::function<void(int)> setMaxScore;         // kept when not lower
    std::function<void(int)> changeGold;          // gold paid by the result screen
    std::function<void(const std::string&)> log;  // events, for the player
    std::function<void(TofuSound, int)> sound;
    /// A perfect landing on block `index`: the landing effects in the given colour.
    std::function<void(size_t, engine::Color)> perfectLanding;
    /// The combo ring on block `index` in the given colour.
    std::function<void(size_t, engine::Color)> combEffect;
    std::function<bool()> rewardedAdReady;
    /// The start screen's try-double-gold animation, at whose end the run starts.
    std::function<void()> tryDoubleGoldAnim;
    std::function<void(const std::string&, const std::string&)> event;  // analytics
    std::function<void()> countPlay;     // one more run in the stored play count
    std::function<void()> interstitial;  // the mini-game's interstitial after a long run
    std::function<void(int)> raiseMood;  // her mood rises to the score when below it
    std::function<int()> shoesId;        // the shoes of her current outfit (0: none)
};

struct TofuBlock {
    float x = 0, y = 0;
    float startX = 0;
    float moveDir = 0;  // +1 or -1
    float moveSpeed = 0;
    float startDelay = 0;
    bool isJumpComplete = false, isGuide = false, isComplete = false, isMoving = false;
    bool isLastFastTofu = false, addOneActive = false, updateEnabled = true;
    int tier = 1;
    PropEnum propEnum = PropEnum::NONE;
    engine::BodyId body = 0;     // its box in the physics world while she can reach it
    float bodyX = 0, bodyY = 0;  // where the box was put last
};

/// Editor values of the character and the game.
struct TofuSettings {
    float gravity = -9.8f;
    float roleSpeed = 0.3f;         // fraction of the way to the jump top per step
    float jumpOffset = 0.35f;       // rise of one jump
    float jumpDownWaitTime = 0.3f;  // hang at the top
    int rocketFlyNum = 20;
    float flySpeed = 3.0f;
    float roleHalfWidth = 0.2f;
    float blockHalfWidth = 0.14f;
    static constexpr float kBlockHeight = 0.1f;
};

enum class TofuScreen { Start, Playing, Relive, Result, GoldOffer };
const char* ScreenName(TofuScreen s);

class TofuGame {
  public:
    explicit TofuGame(TofuHost host = {}, TofuSettings settings = {}, uint64_t seed = 12345);
    // The physics world's contact handler points at this game: a copy would share the
    // world and hear of the other's contacts.
    TofuGame(const TofuGame&) = delete;
    TofuGame& operator=(const TofuGame&) = delete;

    // ---- the manager ----
    void ResetTofuGame();
    void StartPlay();
    void ResetGame();
    /// A tap anywhere on the screen this frame (or the guide's own button while it shows).
    void Tap();
    /// A touch began on the screen this frame: she jumps while a run is live and the
    /// tap guide is done (before that only the guide's own button acts).
    void TouchBegan() { touchPending_ = true; }
    /// Her box is taller in shoes: 1.0 when the shoes id is not 0, else 0.9.
    static float RoleHeightFor(int shoesId) { return shoesId != 0 ? 1.0f : 0.9f; }
    /// One frame: the physics steps the accumulator owes, then the frame's updates.
    void Advance(float frameTime);
    /// The two halves of a frame, for a host that runs its own fixed steps.
    void PhysicsStep(float dt);
    void Frame(float frameTime);
    /// Seconds of one physics step; refused (false) unless positive and finite.
    bool SetFixedStep(float seconds);
    float fixedStep() const { return fixedStep_; }

    // ---- the screens' actions ----
    /// The relive video paid: the run goes on from the next frame.
    static void RelivePaid() { CanRelive = true; }
    /// The relive screen's close button.
    void CloseRelive();
    /// Result screen: normal or doubled claim; each pays at most once per showing.
    bool ClaimGold(bool doubled);
    void CloseResult();
    /// The double-gold offer before a run, at most every 120 s of game time while double
    /// gold is off and a rewarded ad is ready; otherwise the run starts at once.
    void ShowDoubleGoldUI();
    /// The gold trial's button: the start screen's animation, then the run.
    void TryDoubleGoldClick();

    // ---- state ----
    bool isPlaying = false;
    /// Set when the relive video has paid out, read in the next frame; it belongs to no
    /// one run (the screen that sets it holds no game).
    static inline engine::PerRuntime<bool> CanRelive = false;
    int cameraMoveCount = 1;
    int score = 0, lastSpawnScore = 0, combCount = 0, reliveCount = 0, slowBlockCount = 0;
    int GetGoldCount = 0;
    float minSpeed = 0.8f, speed = 0.8f;
    bool LateTofu = false;
    bool guideShown = false;  // the playing screen's tap guide
    TofuScreen screen = TofuScreen::Start;
    float reliveEndTime = 0;             // the relive countdown
    bool reliveCountdownPaused = false;  // a relive video plays
    double nextDoubleGoldOfferTime = 0;
    int playCount = 0;
    int lastAlert = 0;   // the last "+p" the playing screen showed
    int alertCount = 0;  // how many it showed

    // the character
    float roleY = 0.1f, roleVy = 0;
    bool isJump = false, isJumpMoving = false, isHovering = false, kinematic = false,
         gravityOn = true, colliderOn = true;
    bool isFlyLeft = false, isFlyRight = false;
    float jumpDownTimer = 0, jumpTargetY = 0;
    bool hasProtectedBubble = false, isRocketFlying = false, isRocketFalling = false,
         isCreatingFastTofu = false, LockFall = false;
    float fastTofuTimer = 0;
    int CreatedTofuNum = 0;
    float roleHeight = 0.9f;

    std::vector<TofuBlock> blocks;  // [0] is the base block
    TofuCameraController camera;
    double time = 0;  // game clock, seconds

    // ---- moves that the code itself never starts (an animation or a control may) ----
    /// The combo ring on the newest perfect landings: from the top down, at most 13
    /// blocks and never the base, until the first block that was not perfect.
    void PlayComb();
    /// One physics step later, block `index` rises by a thousandth.
    void Shake(size_t index);
    /// She is thrown off to one side: no longer jumping, her body carried.
    void DeathFlyLeft();
    void DeathFlyRight();
    /// The rocket's flight and fall end.
    void RocketStop();
    /// The camera climbs `num` blocks more; it is flying unless that is one.
    void AddCameraCount(int num);
    /// The combo rings played by PlayComb so far (block indices, newest first).
    std::vector<size_t> combPlayed;

    const TofuSettings& settings() const { return settings_; }
    /// The newest block, or null when only the base stands.
    const TofuBlock* current() const { return blocks.size() > 1 ? &blocks.back() : nullptr; }

  private:
    void AddTofu(bool lastIsComplete, bool showAddScore, int addFlyScore);
    void AddFastTofu();
    void Move(TofuBlock& b, float startX, float h, float spd, bool addOne, int tier, bool fast,
              bool lastFast);
    void Jump();
    void JumpEnd();
    void ResetJumpState();
    void StopPlay();
    void WaitShowReliveUI();
    void Relive();
    void ShowGoldUI();
    void GameOver();
    void RocketFly();
    void RocketFall();
    void SetProtectedBubble(bool v);
    void Sound(TofuSound s, int index = 0) const {
        if (host_.sound) host_.sound(s, index);
    }
    void OnContact(size_t index);
    void UpdateBlocks(float dt);
    void UpdateRole(float dt);
    void After(double seconds, std::function<void()> fn);
    void RunDue();
    bool GuideDone() const { return !host_.isTofuGuide || host_.isTofuGuide(); }
    void Event(const std::string& name, const std::string& value = "") const {
        if (host_.event) host_.event(name, value);
    }
    void Log(const std::string& s) const {
        if (host_.log) host_.log(s);
    }

    struct Delayed {
        double at;
        unsigned generation;
        std::function<void()> fn;
    };
    TofuHost host_;
    TofuSettings settings_;
    engine::Random random_;
    float fixedStep_ = 0.02f;
    float accumulator_ = 0;
    bool tapPending_ = false;
    bool touchPending_ = false;
    bool resultPaid_ = false;
    unsigned generation_ = 0;  // bumped by a reset: the old run's delayed steps lapse
    std::vector<Delayed> delayed_;
    // Her box and the reachable blocks' boxes: the game's state is put into the world
    // before each step and read back after it.
    std::shared_ptr<engine::PhysicsWorld> world_;
    engine::BodyId her_ = 0;
    std::vector<engine::BodyId> blockBodies_;
    void SyncWorld();
};

}  // namespace tofu
