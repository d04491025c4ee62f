/*
 * Loads the chosen pet under the holder object and moves it around near the character. SetPet
 * loads the model asynchronously; after that Update runs one state per frame: a walk along a loop,
 * a timed rest, a dance beside her, or the way back to the loop. pathDistance is the pet's place
 * on the loop; the dance code leaves it alone, so it also remembers where to return. Rests count
 * down waitTimer and lead to a new walk.
 */
#include "character/pet/pet_controller.h"

#include <cmath>
#include <optional>

#include "character/role.h"
#include "character/role_dresser.h"
#include "character/role_helpers.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/mlog.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/model.h"
#include "platform/engine/scene/path.h"

namespace {
float Distance(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).Magnitude();
}

// The rotation that looks from `from` to `to` about the vertical axis only.
std::optional<engine::Quaternion> YawTowards(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 d = to - from;
    d.y = 0;
    if (d.Magnitude() < 1e-6f) return std::nullopt;
    return engine::Quaternion::LookRotation(d);
}
}  // namespace

// The holder's walk: a loop beside her, an eating and a sleeping place on it, and
// two places to dance on either side of her.
void PetController::Awake() {
    engine::Runtime& rt = runtime();
    // The places belong to this default loop: eatPoint is the middle of its x = 0.9 side and
    // sleepPoint of its x = 0.3 side (z from -0.3 to 0.2, middle -0.05). Change them together with
    // the corners.
    if (!loopPath) {
        auto* path = gameObject().AddComponent<engine::LoopPath>();
        path->points = {{0.3f, 0, -0.3f}, {0.9f, 0, -0.3f}, {0.9f, 0, 0.2f}, {0.3f, 0, 0.2f}};
        loopPath = engine::MakeHandle(path);
        eatPoint = {0.9f, 0, -0.05f};
        sleepPoint = {0.3f, 0, -0.05f};
        dancePoints = {{0.6f, 0, -0.5f}, {-0.6f, 0, -0.5f}};
    }
    if (!shadowFollow) {
        // Beside the holder, not in it: the holder's children are its pets.
        engine::Object* shadow = rt.CreateObject("PetShadow", gameObject().parent());
        shadow->SetActive(false);
        shadowFollow = engine::MakeHandle(shadow);
    }
}

void PetController::SetFollowTarget(Role* r) {
    role_ = engine::Handle<Role>(r);
}

Role* PetController::role() const {
    return role_.get();
}

// Destroys whatever is parented to the holder, so nothing but pets may be put there.
void PetController::DestroyPets() {
    auto children = gameObject().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) runtime().Destroy(*it);
}

// Clearing both handles makes Update do nothing until the new model is ready. The old pet's object
// stays in place until then and is destroyed in the load callback, or here at once when the id has
// no model.
void PetController::SetPet(int skinId) {
    petId = skinId;
    petAnimator.reset();
    pet.reset();
    if (auto* s = shadowFollow.get()) s->SetActive(false);
    auto item = SkinManager::GetDataItem(SkinTypeEnum::Pet, skinId);
    if (!item || item->skinPath.empty()) {
        DestroyPets();
        return;
    }
    engine::Handle<PetController> self(this);
    const std::string path = item->skinPath;
    runtime().resources().LoadAsync(path, [self, path](engine::AssetPtr asset) {
        PetController* c = self.get();
        if (!c) return;
        auto* tpl = dynamic_cast<engine::TemplateAsset*>(asset.get());
        if (!tpl) {
            MLog::Error("PetController: no pet model at \"" + path + "\"");
            return;
        }
        // A newer choice is under way: this pet is dropped, and the newer one (which
        // may already stand in the holder) is left alone.
        auto current = SkinManager::GetDataItem(SkinTypeEnum::Pet, c->petId);
        // For example, pet A is chosen and then B before A has loaded: A's callback finds B's path
        // under petId and stops. Paths are compared, not ids, so two loads of the same model both
        // pass and the later replaces the earlier.
        if (!current || current->skinPath != path) return;
        c->DestroyPets();
        engine::Runtime& rt = c->runtime();
        engine::Object* p = rt.Instantiate(tpl->tpl, &c->gameObject());
        c->pet = engine::MakeHandle(p);
        if (auto* s = c->shadowFollow.get()) s->SetActive(true);
        c->petAnimator = engine::MakeHandle(p->GetComponentInChildren<engine::Animator>());
        if (auto* lp = c->loopPath.get())
            p->transform().SetPosition(lp->GetPointAtDistance(c->pathDistance));
        p->transform().localScale = engine::Vector3::one() * 1.5f;
        ChangeLayer(*p, engine::NameToLayer("Default"));
    });
}

// Values for the animator's "animation" parameter. Both dance states share the walk's 1 because
// they involve walking to a place; MoveToDancePoint switches to 3 on arrival.
int PetController::AnimationOf(PetState s) {
    switch (s) {
        case PetState::IDLE:
            return 0;
        case PetState::WALK:
            return 1;
        case PetState::EAT:
            return 4;
        case PetState::SLEEP:
            return 5;
        case PetState::DEATH:
            return 8;
        case PetState::ATTACK:
            return 6;
        case PetState::JUMP:
            return 3;
        case PetState::DANCE:
            return 1;
        case PetState::DANCE_STOP:
            return 1;
    }
    return 0;
}

void PetController::SetAnimation(int value) {
    if (auto* a = petAnimator.get()) a->SetInt("animation", value);
}

engine::Vector3 PetController::PetPosition() const {
    auto* p = pet.get();
    return p ? p->transform().position() : engine::Vector3{};
}

void PetController::Update() {
    if (!petAnimator || !pet) return;
    Role* r = role_.get();
    // StartDance is called on each frame she dances but acts on the first. Afterwards the pet goes
    // to DANCE_STOP and not straight to WALK, which would snap it from the dance place onto the
    // loop.
    if (r && r->isDance()) {
        StartDance();
    } else if (dancing) {
        dancing = false;
        state = PetState::DANCE_STOP;
    }
    // DANCE is left out because MoveToDancePoint picks the animation itself.
    if (state != PetState::DANCE) SetAnimation(AnimationOf(state));
    switch (state) {
        case PetState::WALK:
            MoveToTargetPos();
            break;
        case PetState::DANCE:
            MoveToDancePoint();
            break;
        case PetState::DANCE_STOP:
            MoveToLastPoint();
            break;
        default:
            WaitAutoChangeToMove();
            break;
    }
    // Runs after the move, so the shadow matches this frame's position. Its height is fixed; x and
    // z follow the pet.
    if (auto* s = shadowFollow.get()) {
        engine::Vector3 p = PetPosition();
        s->transform().SetPosition({p.x, ShadowFollowUtil::posY, p.z});
    }
}

void PetController::StateMove() {
    state = PetState::WALK;
    FindRandomPos();
}

// The walk is between half and all of maxWalkRiduo long: with 2 and a second draw of 0.5 it is 1 +
// 0.5 = 1.5, added or subtracted by direction. The target isn't wrapped to the loop's length, so
// it can be negative.
void PetController::FindRandomPos() {
    auto& rnd = runtime().random();
    forward = rnd.Value() > 0.5f;
    const float r2 = rnd.Value();
    const float half = 0.5f * maxWalkRiduo;
    targetDistance = forward ? pathDistance + half + r2 * half : pathDistance - half - r2 * half;
}

bool PetController::CanPetEat() {
    return runtime().random().Value() >= 0.7f;
}

bool PetController::CanPetSleep() {
    return runtime().random().Value() >= 0.7f;
}

void PetController::MoveToTargetPos() {
    engine::Object* p = pet.get();
    if (!p) return;
    const float dt = runtime().time().deltaTime;
    if (auto* lp = loopPath.get()) {
        pathDistance += (forward ? 1.0f : -1.0f) * speed * dt;
        p->transform().SetPosition(lp->GetPointAtDistance(pathDistance));
        engine::Quaternion heading = lp->GetRotationAtDistance(pathDistance);
        if (!forward) heading = heading * engine::Quaternion::AngleAxis(180, engine::Vector3::up());
        p->transform().SetRotation(heading);
    }
    const engine::Vector3 at = PetPosition();
    if (Distance(at, eatPoint) < eatSleepDistance) {
        // pointChecked allows one draw per visit. With a draw on every frame, ten frames in reach
        // would let the pet pass just 0.7^10, about 3%, of the time. It stays set after the rest,
        // so the pet doesn't stop again on the spot.
        if (!pointChecked && CanPetEat()) {
            state = PetState::EAT;
            waitTimer = AutoChangeNextTime;
            Face(eatPoint);
            pointChecked = true;
            return;
        }
        pointChecked = true;
    } else if (Distance(at, sleepPoint) < eatSleepDistance && !pointChecked && CanPetSleep()) {
        state = PetState::SLEEP;
        waitTimer = AutoChangeNextTime;
        Face(sleepPoint);
        pointChecked = true;
        return;
    } else {
        // Clears the flag once the pet is out of reach of both places, and keeps it set near
        // sleepPoint after a failed draw.
        pointChecked = Distance(at, sleepPoint) < eatSleepDistance;
    }
    const float past = pathDistance - targetDistance;
    if ((forward && past >= 0.1f) || (!forward && past <= 0.1f)) MoveToComplete();
}

// Sets the timer that WaitAutoChangeToMove counts down, then picks the rest: idle, attack and jump
// get about 30, 30 and 40% of draws, so 0.45 gives attack.
void PetController::MoveToComplete() {
    waitTimer = AutoChangeNextTime;
    FaceRole();
    const float r = runtime().random().Value();
    if (r <= 0.3f)
        StateIdle();
    else if (r <= 0.6f)
        StateAttack();
    else
        StateJump();
}

void PetController::WaitAutoChangeToMove() {
    FaceRole();
    waitTimer -= runtime().time().deltaTime;
    if (waitTimer <= 0) StateMove();
}

void PetController::StartDance() {
    if (dancing) return;
    dancing = true;
    const engine::Vector3 at = PetPosition();
    float best = 0;
    bool found = false;
    for (const auto& d : dancePoints) {
        const float dist = Distance(at, d);
        // Keeps the nearer place; on a tie the later entry wins.
        if (!found || dist <= best) {
            best = dist;
            dancePoint = d;
            found = true;
        }
    }
    state = PetState::DANCE;
}

void PetController::StopDance() {
    if (!dancing) return;
    dancing = false;
    state = PetState::DANCE_STOP;
}

void PetController::MoveToDancePoint() {
    if (Distance(PetPosition(), dancePoint) < 0.1f) {
        SetAnimation(3);
        FaceRole();
        return;
    }
    MoveTowards(dancePoint);
    Face(dancePoint);
    SetAnimation(1);
}

void PetController::MoveToLastPoint() {
    auto* lp = loopPath.get();
    // pathDistance didn't change during the dance, so this is where the pet left the loop. With no
    // loop it is the pet's own position, and the walk starts at once.
    const engine::Vector3 p = lp ? lp->GetPointAtDistance(pathDistance) : PetPosition();
    if (Distance(PetPosition(), p) < 0.05f) {
        StateMove();
        return;
    }
    MoveTowards(p);
    SetAnimation(1);
    Face(p);
}

void PetController::MoveTowards(engine::Vector3 point) {
    engine::Object* p = pet.get();
    if (!p) return;
    const engine::Vector3 at = p->transform().position();
    const engine::Vector3 d = point - at;
    const float step = speed * runtime().time().deltaTime;
    const float len = d.Magnitude();
    // The last step lands on the point instead of overshooting: with 0.03 to go and a step of 0.05
    // the position becomes the point. A zero length is caught before the division.
    p->transform().SetPosition(len <= step || len <= 0 ? point : at + d * (step / len));
}

void PetController::Face(engine::Vector3 point) {
    engine::Object* p = pet.get();
    if (!p) return;
    // The rotation is kept when the point is straight above, below or at the pet, as there is no
    // direction to face.
    if (auto q = YawTowards(p->transform().position(), point)) p->transform().SetRotation(*q);
}

void PetController::FaceRole() {
    Role* r = role_.get();
    if (!r) return;
    engine::Object* root = nullptr;
    // The dresser's "rootPoint" is preferred; the role's own position is used when there is no
    // dresser or no such point.
    if (IRoleDresser* d = r->skinController.get()) root = d->ReferencePoint("rootPoint");
    Face(root ? root->transform().position() : r->transform().position());
}

void PetController::ChangeLayer(engine::Object& node, int layer) {
    for (engine::Object* c : node.children()) ChangeLayer(*c, layer);
    node.layer = layer;
}
