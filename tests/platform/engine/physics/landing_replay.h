#pragma once
// The stacking game's landing, replayed on the physics world and on the game's
// own vertical body (its arithmetic as it stands), frame by frame in game time:
// she stands on the base block, one block slides in at the next height, a tap
// makes her rise 0.35 (a fraction of the way per step), hang 0.3 s and fall. A
// contact with the block ends it: on top (her feet not below the block's bottom
// and the block within 0.14 of the centre line) is a landing, else a side hit.
// Used by the physics tests and by bench/physics_bench.cpp, which reports it.
#include <cmath>
#include <optional>

#include "platform/engine/physics/physics_world.h"

namespace landing {

constexpr float kGravity = -9.8f, kStep = 0.02f, kJump = 0.35f, kRoleSpeed = 0.3f, kHang = 0.3f;
constexpr float kRoleW = 0.4f, kRoleH = 0.9f, kBlockW = 0.28f, kBlockH = 0.1f;

enum class Outcome { None, Landed, SideHit };

struct Result {
    Outcome outcome = Outcome::None;
    float contactTime = 0;  // game time of the contact
    float feetAtContact = 0;
    float blockX = 0;      // where the block stood at the contact
    float feetAtRest = 0;  // one second after the contact
};

struct Scenario {
    float fps = 60;
    float tapTime = 1;
    float blockStartX = -1;
    float blockSpeed = 0.512f;  // the first block's speed, 0.8 * 0.8 * 0.8
    float seconds = 4;
};

// Her vertical motion as the game steps it (jump, hang, fall, rest on the top).
struct OwnBody {
    float y = kBlockH, vy = 0, target = 0, hang = 0;
    bool jumpMoving = false, hovering = false, gravityOn = true;
};

/// One run; `usePhysics` false runs the game's own body instead of the world.
inline Result Run(const Scenario& s, bool usePhysics) {
    using engine::BodyType;
    using engine::Vector3;
    engine::PhysicsWorld world;
    world.SetGravity({0, kGravity, 0});
    world.SetFixedStep(kStep);
    engine::BodyId base =
        world.AddBox(BodyType::Kinematic, {0, kBlockH / 2, 0}, {kBlockW, kBlockH, kBlockW});
    engine::BodyId block = world.AddBox(BodyType::Kinematic, {s.blockStartX, 1.5f * kBlockH, 0},
                                        {kBlockW, kBlockH, kBlockW});
    engine::BodyId her =
        world.AddBox(BodyType::Dynamic, {0, kBlockH + kRoleH / 2, 0}, {kRoleW, kRoleH, kRoleW});
    world.FreezePosition(her, true, false, true);
    (void)base;

    OwnBody own;
    float blockX = s.blockStartX;
    bool blockMoving = true, tapped = false, done = false;
    double time = 0;
    Result r;
    std::optional<double> restAt;
    auto feet = [&] { return usePhysics ? world.Position(her).y - kRoleH / 2 : own.y; };
    auto contact = [&] {
        if (done) return;
        done = true;
        blockMoving = false;
        r.contactTime = static_cast<float>(time);
        r.feetAtContact = feet();
        r.blockX = blockX;
        bool onTop = feet() - kBlockH >= 0 && std::fabs(blockX) <= kBlockW / 2;
        r.outcome = onTop ? Outcome::Landed : Outcome::SideHit;
        if (!onTop && usePhysics) world.SetKinematic(her, true);
        restAt = time + 1.0;
    };
    world.SetContactHandler([&](engine::BodyId a, engine::BodyId b) {
        if (a == block || b == block) contact();
    });

    // The game's jump per step: rise toward the target, hang, then fall.
    auto jumpStep = [&](float& y, auto setRise, auto gravity) {
        if (!own.jumpMoving) return;
        if (own.hovering) {
            if (own.hang > 0) {
                own.hang -= kStep;
            } else {
                own.hovering = own.jumpMoving = false;
                gravity(true);
            }
            return;
        }
        float next = y + (own.target - y) * kRoleSpeed;
        setRise(next);
        if (std::fabs(own.target - next) <= 0.05f || next >= own.target) {
            own.hovering = true;
            own.hang = kHang;
        }
    };

    double accumulator = 0;
    float frame = 1.0f / s.fps;
    while (time < s.seconds) {
        accumulator += frame;
        while (accumulator >= kStep) {
            accumulator -= kStep;
            if (usePhysics) {
                // The rise is code's: a velocity that carries her the step's way.
                float y = feet();
                if (own.jumpMoving) world.SetVelocity(her, {0, 0, 0});
                jumpStep(
                    y,
                    [&](float next) {
                        world.SetVelocity(her, {0, (next - y) / kStep, 0});
                    },
                    [&](bool on) { world.SetGravityEnabled(her, on); });
                world.Step();
                if (own.hovering || own.jumpMoving) world.SetVelocity(her, {0, 0, 0});
            } else {
                jumpStep(
                    own.y, [&](float next) { own.y = next; }, [&](bool on) { own.gravityOn = on; });
                if (own.gravityOn && !done) {
                    // Rest on the highest top under her that she would pass.
                    own.vy += kGravity * kStep;
                    float next = own.y + own.vy * kStep;
                    bool overX = std::fabs(blockX) < (kRoleW + kBlockW) / 2;
                    for (float top : {overX ? 2 * kBlockH : -1.0f, kBlockH}) {
                        if (top > 0 && own.y >= top - 1e-4f && next <= top) {
                            next = top;
                            own.vy = 0;
                            break;
                        }
                    }
                    own.y = next;
                }
                // The game's contact: boxes overlapping or touching after the step.
                bool overX = std::fabs(blockX) < (kRoleW + kBlockW) / 2;
                bool overY = own.y <= 2 * kBlockH + 1e-4f && own.y + kRoleH > kBlockH;
                if (overX && overY) contact();
            }
        }
        time += frame;
        // The frame: the block slides, then the tap.
        if (blockMoving) {
            float dir = s.blockStartX < 0 ? 1.0f : -1.0f;
            blockX += dir * s.blockSpeed * frame;
            if ((dir > 0 && blockX >= 0) || (dir < 0 && blockX <= 0)) {
                blockX = 0;
                blockMoving = false;
            }
            world.SetPosition(block, {blockX, 1.5f * kBlockH, 0});
        }
        if (!tapped && time >= s.tapTime - 1e-6) {
            tapped = true;
            own.jumpMoving = true;
            own.hovering = false;
            own.target = feet() + kJump;
            own.gravityOn = false;
            own.vy = 0;
            world.SetGravityEnabled(her, false);
            world.SetVelocity(her, {0, 0, 0});
        }
        if (restAt && time >= *restAt) {
            r.feetAtRest = feet();
            restAt.reset();
        }
    }
    return r;
}

}  // namespace landing
