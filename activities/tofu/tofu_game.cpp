/*
 * Runs the game as a state machine on its own clock. Advance first pays out fixed physics steps,
 * then Frame runs due delayed steps, a paid relive, the blocks, the tap and the rocket. SyncWorld
 * copies the game's state into the physics world before a step, contacts come back through
 * OnContact, and that decides between landing, rocket, bubble and death. A landing spawns the next
 * block, while a death leads through delayed steps to the relive offer or the result, and
 * ResetGame returns to the start screen.
 */
#include "activities/tofu/tofu_game.h"

#include <algorithm>
#include <cmath>

namespace tofu {

const char* ScreenName(TofuScreen s) {
    switch (s) {
        case TofuScreen::Start:
            return "TofuGameUI";
        case TofuScreen::Playing:
            return "TofuPlayingUI";
        case TofuScreen::Relive:
            return "TofuReliveUI";
        case TofuScreen::Result:
            return "TofuGameOverUI";
        case TofuScreen::GoldOffer:
            return "TofuGoldUI";
    }
    return "";
}

TofuGame::TofuGame(TofuHost host, TofuSettings settings, uint64_t seed)
    : host_(std::move(host)), settings_(settings), random_(seed) {
    // The base block exists from construction on and no method here removes it, so blocks[0] can
    // be used without a check.
    blocks.push_back(TofuBlock{});
    blocks[0].updateEnabled = false;
}

bool TofuGame::SetFixedStep(float seconds) {
    // A step of zero would keep the accumulator loop in Advance running for ever.
    if (!std::isfinite(seconds) || seconds <= 0) return false;
    fixedStep_ = seconds;
    return true;
}

void TofuGame::After(double seconds, std::function<void()> fn) {
    delayed_.push_back({time + seconds, generation_, std::move(fn)});
}

void TofuGame::RunDue() {
    // Steps may schedule more steps; run what is due in time order.
    for (;;) {
        auto it = std::min_element(delayed_.begin(), delayed_.end(),
                                   [](const Delayed& a, const Delayed& b) { return a.at < b.at; });
        // The small tolerance lets a step run in the frame whose summed time misses it only by
        // rounding.
        if (it == delayed_.end() || it->at > time + 1e-9) return;
        // Moved out and erased before it runs, because fn may add to delayed_ through After or
        // clear it through ResetGame, and either would invalidate the iterator.
        Delayed d = std::move(*it);
        delayed_.erase(it);
        if (d.generation == generation_) d.fn();
    }
}

// ---- reset and run start ----

void TofuGame::ResetTofuGame() {
    roleHeight = 0.9f;
    ResetGame();
}

void TofuGame::ResetGame() {
    ++generation_;
    delayed_.clear();
    blocks.resize(1);
    // The fresh base has body 0, so the next SyncWorld adds a new box for it and removes any old
    // one.
    blocks[0] = TofuBlock{};
    blocks[0].updateEnabled = false;
    GetGoldCount = 0;
    cameraMoveCount = 1;
    roleY = 0.1f;
    roleVy = 0;
    isPlaying = false;
    screen = TofuScreen::Start;
    guideShown = false;
    isJumpMoving = isHovering = false;
    isRocketFlying = isRocketFalling = isCreatingFastTofu = LockFall = false;
    colliderOn = gravityOn = true;
    ResetJumpState();
    camera.StartFollow();
}

void TofuGame::ResetJumpState() {
    isJump = isFlyLeft = isFlyRight = false;
    kinematic = false;
}

void TofuGame::StartPlay() {
    if (host_.interstitialShown && host_.interstitialShown()) return;
    ResetGame();
    isPlaying = true;
    screen = TofuScreen::Playing;
    // ResetGame leaves the score alone, so it can still be read on the start screen until the next
    // run begins here.
    score = lastSpawnScore = reliveCount = 0;
    combCount = 0;
    // Has to come after ResetGame, which empties the list of delayed steps.
    After(1.0, [this] { AddTofu(false, false, 0); });
    ++playCount;
    Sound(TofuSound::GameStart);
    if (host_.countPlay) host_.countPlay();
    Log("tofu: run started");
}

// ---- spawning ----

void TofuGame::AddTofu(bool lastIsComplete, bool showAddScore, int addFlyScore) {
    RunScore run{score, combCount, GetGoldCount};
    bool dbl = host_.hasDoubleGold && host_.hasDoubleGold();
    int comboSound = -1;
    int shown = ScoreLanding(run, lastIsComplete, showAddScore, addFlyScore,
                             static_cast<int>(blocks.size()), dbl, &comboSound);
    if (comboSound >= 0) Sound(TofuSound::Combo, comboSound);
    score = run.score;
    combCount = run.combCount;
    GetGoldCount = run.goldCount;
    if (showAddScore) {
        lastAlert = shown;
        ++alertCount;
    }

    blocks.push_back(TofuBlock{});
    TofuBlock& b = blocks.back();
    b.propEnum = DrawKind(GuideDone(), hasProtectedBubble, random_);
    float startX = DrawSide(random_);
    minSpeed = MinSpeed(score);
    // This draw comes before the start-delay draw in Move; swapping them changes the run a given
    // seed produces.
    speed = BlockSpeed(score, combCount, random_.Value(), slowBlockCount);
    TierMarker m = MarkerFor(lastSpawnScore, score);
    // Updated only after MarkerFor, which needs the score at the previous spawn beside the current
    // one.
    lastSpawnScore = score;
    // The new block is already counted. On a bare base the size is now 2, so h is 0.1, level with
    // the base's top and with her starting roleY.
    float h = TofuSettings::kBlockHeight * static_cast<float>(blocks.size() - 1);
    Move(b, startX, h, speed, m.addOneActive, m.tier, false, false);
}

// Burst blocks skip ScoreLanding and keep the default kind; the landing after the flight passes
// rocketFlyNum as their points. UpdateRole raises CreatedTofuNum before this call, so with 20
// blocks the twentieth is the one marked last.
void TofuGame::AddFastTofu() {
    blocks.push_back(TofuBlock{});
    TofuBlock& b = blocks.back();
    float s = random_.Value() > 0.5f ? 1.0f : -1.0f;
    float h = TofuSettings::kBlockHeight * static_cast<float>(blocks.size() - 1);
    Move(b, s, h, 5.0f, false, MaterialsIndex(score), true,
         CreatedTofuNum >= settings_.rocketFlyNum);
}

void TofuGame::Move(TofuBlock& b, float startX, float h, float spd, bool addOne, int tier,
                    bool fast, bool lastFast) {
    b.updateEnabled = true;
    b.startX = startX;
    b.x = startX;
    b.y = h;
    b.isJumpComplete = b.isComplete = false;
    b.isMoving = true;
    // Points toward the centre: a start at +1 gives -1, a start at -1 gives +1.
    b.moveDir = (0.0f - startX) > 0 ? 1.0f : -1.0f;
    b.addOneActive = addOne;
    b.tier = tier;
    if (GuideDone()) {
        b.isGuide = false;
        b.moveSpeed = spd * 0.8f;
        b.startDelay = 0.1f + 0.4f * random_.Value();
    } else {
        b.isGuide = true;
        b.moveSpeed = 0.64f;
        b.startDelay = 0.2f;
    }
    // A rocket sets LateTofu before its burst. Fast blocks take the first branch and leave the
    // flag alone, so the first ordinary block after the flight uses it up and waits 0.75 s.
    if (fast) {
        b.startDelay = 0.1f;
    } else if (LateTofu) {
        LateTofu = false;
        b.startDelay = 0.75f;
    }
    b.isLastFastTofu = lastFast;
}

// ---- the frame ----

void TofuGame::Tap() {
    tapPending_ = true;
}

void TofuGame::Advance(float frameTime) {
    if (!std::isfinite(frameTime) || frameTime < 0) frameTime = 0;
    // Physics first, as many fixed steps as the accumulator holds.
    accumulator_ += frameTime;
    // The rest is kept for the next frame: with a 0.02 s step, a 0.05 s frame runs two steps and
    // carries about 0.01 s over.
    while (accumulator_ >= fixedStep_) {
        accumulator_ -= fixedStep_;
        PhysicsStep(fixedStep_);
    }
    Frame(frameTime);
}

void TofuGame::Frame(float frameTime) {
    if (!std::isfinite(frameTime) || frameTime < 0) frameTime = 0;
    time += frameTime;
    RunDue();
    if (CanRelive) Relive();
    UpdateBlocks(frameTime);
    UpdateRole(frameTime);
    camera.Update(frameTime, cameraMoveCount);
    // Countdown of the relive screen.
    if (screen == TofuScreen::Relive && !reliveCountdownPaused) {
        // The timer first runs to zero or below; the offer closes on the frame after that.
        if (reliveEndTime > 0)
            reliveEndTime -= frameTime;
        else
            CloseRelive();
    }
}

void TofuGame::UpdateBlocks(float dt) {
    // A death clears isPlaying, which freezes sliding blocks where they are until a relive sets it
    // again.
    if (!isPlaying) return;
    for (size_t i = 1; i < blocks.size(); ++i) {
        TofuBlock& b = blocks[i];
        if (!b.updateEnabled || !b.isMoving || b.isComplete) continue;
        if (b.startDelay > 0) {
            b.startDelay -= dt;
            continue;
        }
        if (guideShown) continue;
        // The first guide block stops 0.35 or less from the centre and halts all sliding until the
        // tap. Clearing isGuide keeps it from stopping there again.
        if (b.isGuide && std::fabs(b.x) <= 0.35f) {
            b.isGuide = false;
            guideShown = true;
            continue;
        }
        b.x += b.moveDir * dt * b.moveSpeed;
        if ((b.moveDir > 0 && b.x >= 0) || (b.moveDir < 0 && b.x <= 0)) {
            // Snapping removes the overshoot, so isComplete means exactly centred. A block landed
            // on earlier has isMoving cleared by OnContact and stays off centre and incomplete,
            // which is how a perfect landing is told from an ordinary one.
            b.x = 0;
            b.isComplete = true;
            // The arrival of the last burst block is what lets RocketFall go ahead.
            if (b.isLastFastTofu) LockFall = false;
        }
    }
}

void TofuGame::UpdateRole(float dt) {
    bool tapped = tapPending_;
    // Cleared even when unused, so a tap outside a run can't turn into a jump later. Several taps
    // within one frame count as one.
    tapPending_ = false;
    if (tapped && isPlaying) {
        if (guideShown) {
            // The guide's own button: hide it, jump, count one showing.
            guideShown = false;
            Jump();
            if (host_.tofuGuide) host_.tofuGuide();
        } else if (GuideDone()) {
            Jump();
        }
    }
    if (isRocketFlying) {
        if (std::fabs(jumpTargetY - roleY) <= 0.05f || roleY >= jumpTargetY)
            RocketFall();
        else
            roleY += settings_.flySpeed * dt;
    }
    if (isCreatingFastTofu) {
        // At most one block is made per frame. At 60 frames a second the timer goes from 0.02 to
        // about 0.003, then below zero, so a block appears every third frame.
        if (fastTofuTimer > 0) {
            fastTofuTimer -= dt;
        } else {
            fastTofuTimer = 0.02f;
            CreatedTofuNum += 1;
            AddFastTofu();
            if (CreatedTofuNum >= settings_.rocketFlyNum) {
                isCreatingFastTofu = false;
                fastTofuTimer = 0;
                CreatedTofuNum = 0;
            }
        }
    }
}

void TofuGame::Jump() {
    // isJump lasts from the tap to the landing and refuses a second jump in the air; isJumpMoving
    // covers only the rise and the hang.
    if (isJump) return;
    isJump = true;
    isJumpMoving = true;
    gravityOn = false;
    roleVy = 0;
    isHovering = false;
    jumpTargetY = roleY + settings_.jumpOffset;
    Sound(TofuSound::JumpStart);
}

void TofuGame::JumpEnd() {
    isJump = false;
    Sound(TofuSound::JumpDown);
}

void TofuGame::SetProtectedBubble(bool v) {
    hasProtectedBubble = v;
    Sound(v ? TofuSound::GetBubble : TofuSound::BubbleBreak);
}

// ---- physics ----

namespace {
// Only the blocks she can reach stand in the world: the top few of the stack and those
// still sliding in. The rest of a tall stack can never meet her again (the stack only
// grows under her, and a block taken away is one she touches), and every body in the
// world costs each step.
constexpr size_t kReachableTop = 3;
}  // namespace

void TofuGame::SyncWorld() {
    using engine::BodyType;
    const engine::Vector3 herSize{2 * settings_.roleHalfWidth, roleHeight,
                                  2 * settings_.roleHalfWidth};
    if (!world_) {
        world_ = std::make_shared<engine::PhysicsWorld>();
        her_ = world_->AddBox(BodyType::Dynamic, {0, roleY + roleHeight / 2, 0}, herSize);
        // She stays on the centre line: a block sliding into her side is a contact,
        // not a push.
        world_->FreezePosition(her_, true, false, true);
        // OnContact edits only the game's own state. Boxes are added and removed in the next
        // SyncWorld, so the world is not altered from inside its own callback.
        world_->SetContactHandler([this](engine::BodyId a, engine::BodyId b) {
            const engine::BodyId other = a == her_ ? b : b == her_ ? a : 0;
            if (!other || kinematic || !colliderOn) return;
            // The landing test compares heights, so roleY is brought up to date from her box
            // first; until now it held the value from before the step.
            roleY = world_->Position(her_).y - roleHeight / 2;
            for (size_t i = 0; i < blocks.size(); ++i)
                if (blocks[i].body == other) {
                    // Return at once: the call may have added or erased blocks, which ends the
                    // validity of this loop.
                    OnContact(i);
                    return;
                }
        });
    }
    world_->SetGravity({0, settings_.gravity, 0});
    world_->SetFixedStep(fixedStep_);
    const engine::Vector3 blockSize{2 * settings_.blockHalfWidth, TofuSettings::kBlockHeight,
                                    2 * settings_.blockHalfWidth};
    std::vector<engine::BodyId> live;
    for (size_t i = 0; i < blocks.size(); ++i) {
        TofuBlock& b = blocks[i];
        // Adding to i avoids an unsigned underflow on short stacks. With 10 blocks, indices 7 to 9
        // pass; with three or fewer, all do.
        const bool reachable = i + kReachableTop >= blocks.size() || (b.isMoving && !b.isComplete);
        if (!reachable) {
            b.body = 0;  // its box goes below with the others no block holds
            continue;
        }
        const engine::Vector3 centre{b.x, b.y + TofuSettings::kBlockHeight / 2, 0};
        if (!b.body) {
            b.body = world_->AddBox(BodyType::Kinematic, centre, blockSize);
        } else if (b.bodyX != b.x || b.bodyY != b.y) {
            // The exact comparison works because bodyX and bodyY are copies of the values last
            // sent; a block at rest costs no call.
            world_->SetPosition(b.body, centre);
        }
        b.bodyX = b.x;
        b.bodyY = b.y;
        live.push_back(b.body);
    }
    // Comparing with the previous step's list also finds boxes whose block was erased, popped or
    // reset and can no longer be reached through blocks.
    for (engine::BodyId id : blockBodies_)
        if (std::find(live.begin(), live.end(), id) == live.end()) world_->Remove(id);
    blockBodies_ = std::move(live);

    world_->SetKinematic(her_, kinematic || !colliderOn);
    if (!(world_->BoxSize(her_).y == roleHeight)) world_->SetBoxSize(her_, herSize);
    // roleY is her feet while the box is placed by its centre: feet at 0.1 and a height of 0.9 put
    // it at 0.55.
    world_->SetPosition(her_, {0, roleY + roleHeight / 2, 0});
    world_->SetGravityEnabled(her_, gravityOn && !isRocketFlying);
    world_->SetVelocity(her_, {0, roleVy, 0});
}

void TofuGame::PhysicsStep(float dt) {
    // After a death she is kinematic, so no step runs until the relive clears the flag through
    // ResetJumpState.
    if (kinematic || !std::isfinite(dt) || dt <= 0) return;
    // The jump moves her by code before the step, as a fixed update would: the step
    // then meets blocks where the rise has put her.
    if (isJumpMoving) {
        roleVy = 0;
        if (isHovering) {
            if (jumpDownTimer > 0) {
                jumpDownTimer -= dt;
            } else {
                isHovering = isJumpMoving = false;
                gravityOn = true;
            }
        } else {
            // Each step covers a fraction of what is left, so the rise slows toward the top. With
            // 0.35 to go and a fraction of 0.3, the gap shrinks to 0.245, 0.172, 0.120, 0.084,
            // 0.059 and 0.041, so the hang begins on the sixth step.
            roleY += (jumpTargetY - roleY) * std::clamp(settings_.roleSpeed, 0.0f, 1.0f);
            if (std::fabs(jumpTargetY - roleY) <= 0.05f || roleY >= jumpTargetY) {
                isHovering = true;
                jumpDownTimer = settings_.jumpDownWaitTime;
            }
        }
    }
    SyncWorld();
    // The world moves by the step it is given, as the hang above counts it.
    world_->SetFixedStep(dt);
    world_->Step();
    // A death during the step sets kinematic, and in a rocket flight UpdateRole moves her per
    // frame; in both cases the world's result must not overwrite roleY.
    if (kinematic || world_->IsKinematic(her_)) return;
    roleY = world_->Position(her_).y - roleHeight / 2;
    roleVy = isJumpMoving ? 0 : world_->Velocity(her_).y;
}

// Settles a touch in a fixed order: base, block already used, landing on top, bubble, death.
// isJumpComplete gives each block one such decision, and later touches of it only end a jump.
void TofuGame::OnContact(size_t index) {
    if (index == 0) {
        // The base block: standing on it again ends a jump.
        if (isJump && !isJumpMoving) JumpEnd();
        return;
    }
    TofuBlock& b = blocks[index];
    if (b.isJumpComplete) {
        JumpEnd();
        return;
    }
    b.isJumpComplete = true;
    b.isMoving = false;
    // b.y is the block's bottom edge, so feet standing level with a sliding block pass the height
    // test too. The x limit tells the cases apart: half-widths of 0.2 and 0.14 first meet side-on
    // at a distance of 0.34, well beyond 0.14.
    bool onTop = roleY - b.y >= 0 && std::fabs(b.x) <= 0.14f;
    if (onTop) {
        int flyPoints = 0;
        if (isRocketFalling) {
            flyPoints = settings_.rocketFlyNum;
            isRocketFlying = isRocketFalling = false;
        }
        if (!isJump) return;
        // The effects take the colour of the score before this landing's points.
        if (b.isComplete && host_.perfectLanding) host_.perfectLanding(index, TofuColor(score));
        if (b.propEnum == PropEnum::ROCKET) {
            // There is no JumpEnd on this path, so isJump stays true through the flight: taps are
            // refused, and the touchdown afterwards still counts as a landing.
            RocketFly();
            LateTofu = true;
            b.updateEnabled = false;
            return;
        }
        if (b.propEnum == PropEnum::PROTECTED) SetProtectedBubble(true);
        AddTofu(b.isComplete, true, flyPoints);
        camera.IsFlying = false;
        cameraMoveCount += 1;
        JumpEnd();
        // Indexed afresh because AddTofu has grown the vector, which may have moved the block that
        // b refers to.
        blocks[index].updateEnabled = false;
        return;
    }
    if (hasProtectedBubble) {
        SetProtectedBubble(false);
        // b is invalid from here on. A spawn's height follows the block count, so the replacement
        // a second later slides in at the level the stack has now reached.
        blocks.erase(blocks.begin() + static_cast<long>(index));
        After(1.0, [this] { AddTofu(false, false, 0); });
        JumpEnd();
        Log("tofu: the bubble took the hit");
        return;
    }
    float dir = b.moveDir;
    StopPlay();
    isJump = false;
    if (dir > 0)
        isFlyLeft = true;
    else
        isFlyRight = true;
    kinematic = true;
    roleVy = 0;
}

// ---- rocket ----

void TofuGame::RocketFly() {
    colliderOn = false;
    combCount = 0;
    // The division is by integers: 20 / 2 + 1 is 11, so she climbs 11 * 0.35 = 3.85, above the 2.0
    // that twenty burst blocks add.
    jumpTargetY = roleY + settings_.jumpOffset * static_cast<float>(settings_.rocketFlyNum / 2 + 1);
    gravityOn = false;
    isJumpMoving = isHovering = false;
    roleVy = 0;
    isRocketFlying = true;
    isRocketFalling = false;
    camera.IsFlying = settings_.rocketFlyNum != 1;
    cameraMoveCount += settings_.rocketFlyNum;
    isCreatingFastTofu = true;
    LockFall = true;
    Sound(TofuSound::Rocket);
    Log("tofu: rocket");
}

void TofuGame::RocketFall() {
    // UpdateRole calls again each frame while she waits at the top, so a refused call only
    // prolongs the hover.
    if (LockFall) return;
    colliderOn = true;
    gravityOn = true;
    isRocketFlying = false;
    isRocketFalling = true;
}

// ---- death, relive, end ----

void TofuGame::StopPlay() {
    Sound(TofuSound::GameFail);
    combCount = 0;
    isPlaying = false;
    Log("tofu: hit from the side");
    // The delays add up: the camera pulls back 2 s after the hit and the offer or result follows 2
    // s later.
    After(2.0, [this] {
        camera.StartOver();
        After(2.0, [this] { WaitShowReliveUI(); });
    });
}

void TofuGame::WaitShowReliveUI() {
    if (!host_.rewardedAdReady || !host_.rewardedAdReady()) Event("video_tofu_relive_no_ad");
    // A score of 10 gets no offer and 11 does; after two relives the run goes straight to the
    // result.
    if (score <= 10 || reliveCount >= 2) {
        ShowGoldUI();
        return;
    }
    // The offer opens with or without a loaded ad: its screen handles a missing one.
    Event("video_tofu_relive_have");
    screen = TofuScreen::Relive;
    reliveEndTime = 5.0f;
    reliveCountdownPaused = false;
}

void TofuGame::CloseRelive() {
    if (screen != TofuScreen::Relive) return;
    ShowGoldUI();
}

void TofuGame::Relive() {
    // Cleared before the screen test, so a refused pay-out is dropped and can't revive her at a
    // later offer.
    CanRelive = false;
    if (screen != TofuScreen::Relive) return;  // a late pay-out after the offer closed
    reliveCount += 1;
    slowBlockCount = 6;
    screen = TofuScreen::Playing;
    // Removing the newest block lets the next spawn take its height; the size test protects the
    // base.
    if (blocks.size() > 1) blocks.pop_back();
    roleY += 0.2f;
    reliveCountdownPaused = false;
    Event("event_tofu_relive");
    Sound(TofuSound::GameStart);
    camera.StartFollow();
    Log("tofu: relive");
    // She stays kinematic for this half second. Then physics and taps resume, and the next block
    // is spawned 1 s after that.
    After(0.5, [this] {
        isPlaying = true;
        ResetJumpState();
        isJumpMoving = isHovering = false;
        gravityOn = true;
        After(1.0, [this] { AddTofu(false, false, 0); });
    });
}

void TofuGame::ShowGoldUI() {
    // With no points or no gold there is nothing to claim, so the result screen is skipped.
    if (score > 0 && GetGoldCount > 0) {
        screen = TofuScreen::Result;
        resultPaid_ = false;
        return;
    }
    GameOver();
}

bool TofuGame::ClaimGold(bool doubled) {
    if (screen != TofuScreen::Result || resultPaid_) return false;
    // Set before the pay-out, so a second claim, normal or doubled, is refused while the screen
    // lingers for its last second. CloseResult may end it sooner, and its reset makes the delayed
    // step lapse.
    resultPaid_ = true;
    if (host_.changeGold) host_.changeGold(doubled ? 2 * GetGoldCount : GetGoldCount);
    unsigned gen = generation_;
    After(1.0, [this, gen] {
        if (gen == generation_ && screen == TofuScreen::Result) GameOver();
    });
    return true;
}

void TofuGame::CloseResult() {
    if (screen == TofuScreen::Result) GameOver();
}

void TofuGame::ShowDoubleGoldUI() {
    bool dbl = host_.hasDoubleGold && host_.hasDoubleGold();
    bool ready = host_.rewardedAdReady && host_.rewardedAdReady();
    if (!dbl && ready && time > nextDoubleGoldOfferTime && !isPlaying) {
        // time is not reset between runs, so the 120 s span them.
        nextDoubleGoldOfferTime = time + 120;
        screen = TofuScreen::GoldOffer;
        return;
    }
    StartPlay();
}

void TofuGame::TryDoubleGoldClick() {
    if (host_.tryDoubleGoldAnim)
        host_.tryDoubleGoldAnim();
    else
        StartPlay();
}

void TofuGame::GameOver() {
    Log("tofu: game over, score " + std::to_string(score));
    Event("event_tofu_score", std::to_string(score));
    Event("event_tofu_relive");
    if (score > 10 && host_.interstitial) host_.interstitial();
    if (host_.setMaxScore) host_.setMaxScore(score);
    if (host_.raiseMood) host_.raiseMood(score);
    // Comes last because it clears the gold count and the delayed steps and returns to the start
    // screen.
    ResetGame();
}

void TofuGame::PlayComb() {
    if (blocks.size() < 2) return;
    const engine::Color color = TofuColor(score);
    constexpr size_t kMaxRings = 13;
    // With five blocks, of which 4 and 3 are perfect and 2 is not, rings play on 4 and 3. A newest
    // block still sliding in is not complete, so nothing plays.
    for (size_t i = blocks.size() - 1, n = 0; i >= 1 && n < kMaxRings; --i, ++n) {
        if (!blocks[i].isComplete) break;
        combPlayed.push_back(i);
        if (host_.combEffect) host_.combEffect(i, color);
    }
}

void TofuGame::Shake(size_t index) {
    After(fixedStep_, [this, index] {
        // Checked again when it runs, as the stack may have shrunk since the call.
        if (index < blocks.size()) blocks[index].y += 0.001f;
    });
}

// Unlike a side hit, this leaves isPlaying alone and schedules no relive offer; the kinematic flag
// only stops her physics steps.
void TofuGame::DeathFlyLeft() {
    isJump = false;
    isFlyLeft = true;
    kinematic = true;
}

void TofuGame::DeathFlyRight() {
    isJump = false;
    isFlyRight = true;
    kinematic = true;
}

void TofuGame::RocketStop() {
    isRocketFlying = false;
    isRocketFalling = false;
}

void TofuGame::AddCameraCount(int num) {
    camera.SetIsFlying(num != 1);
    cameraMoveCount += num;
}

}  // namespace tofu
