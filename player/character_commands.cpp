// The character in the player: her state, face clip, animator state and props in
// the status, and commands that put her into a state, fire her clip events or
// shake the phone.
#include <ostream>

#include "character/face_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/accelerometer.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/registry.h"

namespace {

// The role manager's main role comes first; a search of the scene is the fallback when the manager
// is not initialised or has no main role yet. The result may still be null, and every caller has
// to test it.
Role* MainRole(PlayerContext& ctx) {
    if (RoleManager::IsInit())
        if (Role* r = RoleManager::Instance()->mainRole()) return r;
    return ctx.rt.FindObjectOfType<Role>(true);
}

// Joins the names of the props that are switched on, for example "Bread, Cola" for two active
// objects with those names, and gives "none" when there are none.
std::string Props(Role& r) {
    std::string out;
    auto add = [&out](const engine::Handle<engine::Object>& h) {
        // An empty handle is skipped. The test is the object's own active flag, so a prop that is
        // switched on is listed even while a parent hides it.
        if (auto* o = h.get(); o && o->activeSelf()) out += (out.empty() ? "" : ", ") + o->name();
    };
    for (auto* h : {&r.Bread, &r.Apple, &r.Cola, &r.food, &r.phone, &r.phoneRight, &r.pinPong,
                    &r.pinPongBall, &r.book})
        add(*h);
    // The dance effects go through the same test and follow the fixed props in the list.
    for (auto& e : r.danceEffects) add(e);
    return out.empty() ? "none" : out;
}

const PlayerStatus kCharacterStatus("Role", [](PlayerContext& ctx) {
    Role* r = MainRole(ctx);
    if (!r) {
        ctx.out << "  character: not in the scene\n";
        return;
    }
    // The state is optional, and the face and the animator may be absent. Missing parts become
    // empty texts here and are printed as "none" or "no clip", so the status line works with a
    // half-loaded character.
    auto state = r->currentState();
    std::string face = r->face ? r->face->currentClip() : "";
    std::string anim = r->animator ? r->animator->currentState() : "";
    std::string clip = r->animator ? r->animator->currentClip() : "";
    ctx.out << "  character: state " << (state ? engine::EnumName(*state) : "none") << ", face "
            << (face.empty() ? "none" : face) << ", animation " << (anim.empty() ? "none" : anim)
            << " (" << (clip.empty() ? "no clip" : clip) << "), props " << Props(*r) << "\n";
});

const PlayerCommand kState("role-state",
                           "role-state <RoleState name>: asks the character to change to a state "
                           "(her state's tests may refuse)",
                           [](PlayerContext& ctx, const std::vector<std::string>& args) {
                               if (args.size() != 1) {
                                   ctx.err << "norra: role-state needs one state name\n";
                                   return false;
                               }
                               // The name is resolved before the character is looked up, so a
                               // misspelt state is reported as such even when she is not in the
                               // scene.
                               auto s = engine::EnumFromName<RoleState>(args[0]);
                               if (!s) {
                                   ctx.err << "norra: no state named " << Quoted(args[0]) << "\n";
                                   return false;
                               }
                               Role* r = MainRole(ctx);
                               if (!r) {
                                   ctx.err << "norra: the character is not in the scene\n";
                                   return false;
                               }
                               r->ChangeState(*s);
                               // The state is read back after the request, because the change may
                               // be refused. What is printed is the state she is really in.
                               auto now = r->currentState();
                               // Two optionals are compared, and s holds a value here, so having
                               // no state at all also counts as refused. Asking for the state she
                               // is already in prints no "(refused)". A refusal is reported in the
                               // text only; the command still returns true.
                               ctx.out << "character: " << (now ? engine::EnumName(*now) : "none")
                                       << (now == s ? "" : " (refused)") << "\n";
                               return true;
                           });

const PlayerCommand kClip("role-clip",
                          "role-clip start|end: fires the character's current clip event now",
                          [](PlayerContext& ctx, const std::vector<std::string>& args) {
                              if (args.size() != 1 || (args[0] != "start" && args[0] != "end")) {
                                  ctx.err << "norra: role-clip start|end\n";
                                  return false;
                              }
                              Role* r = MainRole(ctx);
                              // A character without an animator is reported like a missing one,
                              // since there is nothing to fire the event on.
                              if (!r || !r->animator) {
                                  ctx.err << "norra: the character is not in the scene\n";
                                  return false;
                              }
                              // The event is fired by its name without waiting for the clip to
                              // reach that point, so whatever listens for it reacts at once.
                              r->animator->FireEvent(args[0] == "start" ? "OnAnimationStart"
                                                                        : "OnAnimationComplete");
                              return true;
                          });

const PlayerCommand kShake("shake", "shake: shakes the phone (a jump of 1.5 g for one frame)",
                           [](PlayerContext& ctx, const std::vector<std::string>&) {
                               // The present reading is kept so that the jump adds to it and can
                               // be taken back: a rest value of -1 on y becomes 0.5 for the frame,
                               // then -1 again.
                               engine::Vector3 rest = engine::Accelerometer::acceleration();
                               engine::Accelerometer::Set({rest.x, rest.y + 1.5f, rest.z});
                               // The frame has to run between the two Set calls; without it the
                               // app would never see the jump.
                               ctx.rt.Step(1.0f / 60.0f);
                               // Puts the old reading back, or the phone would seem to stay in the
                               // jump on all later frames.
                               engine::Accelerometer::Set(rest);
                               ctx.out << "shake: the phone jumped 1.5 g for one frame\n";
                               return true;
                           });

const PlayerCommand kGuideDone(
    "role-guide-done",
    "role-guide-done: marks the tutorial as complete (\"isGuideAll\"), so "
    "her 15 s changes pick random actions instead of Idle",
    [](PlayerContext& ctx, const std::vector<std::string>&) {
        // Sets the stored flag and nothing else: no frame is run and her present state is not
        // touched.
        DataUtil::SetBool("isGuideAll", true);
        ctx.out << "tutorial: complete\n";
        return true;
    });

}  // namespace

// Adds the character's status line and the commands above to the registry, since they are not
// visible outside this file.
void RegisterCharacterCommands() {
    PlayerRegistry::AddStatus(kCharacterStatus);
    PlayerRegistry::Add(kState);
    PlayerRegistry::Add(kClip);
    PlayerRegistry::Add(kShake);
    PlayerRegistry::Add(kGuideDone);
}
