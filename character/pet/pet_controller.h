#pragma once
// The pet beside her: the pet of the current choice, loaded into its holder,
// walks back and forth along a looping path, now and then eats or sleeps at two
// marked places, idles, attacks or jumps facing her, and joins her dance at the
// nearest dance point. A shadow follows it on the ground.
#include <cstdint>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {
class Animator;
class LoopPath;
}  // namespace engine

class Role;

enum class PetState : int32_t {
    IDLE = 0,
    WALK = 1,
    EAT = 2,
    SLEEP = 3,
    DEATH = 4,
    ATTACK = 5,
    JUMP = 6,
    DANCE = 7,
    DANCE_STOP = 8,
};

class PetController : public engine::Component {
  public:
    engine::Handle<engine::Animator> petAnimator;
    engine::Handle<engine::Object> pet;
    engine::Handle<engine::Object> shadowFollow;
    PetState state = PetState::IDLE;
    float maxWalkRiduo = 1.8f;
    float speed = 0.1f;
    float AutoChangeNextTime = 3;
    engine::Handle<engine::LoopPath> loopPath;
    float pathDistance = 0;
    float targetDistance = 0;
    float waitTimer = 0;
    bool forward = true;
    std::vector<engine::Vector3> dancePoints;
    engine::Vector3 dancePoint{};
    engine::Vector3 eatPoint{};
    engine::Vector3 sleepPoint{};
    float eatSleepDistance = 0.2f;
    bool pointChecked = false;
    bool dancing = false;
    float radius = 0.05f;

    /// Loads the pet of that catalogue id (none for an id without a model).
    void SetPet(int skinId);
    /// The character the pet faces and follows.
    void SetFollowTarget(Role* role);
    Role* role() const;
    /// The catalogue id of the last SetPet.
    int petId = 0;

    void StartDance();
    void StopDance();
    void FindRandomPos();
    void MoveToTargetPos();
    void MoveToComplete();
    void WaitAutoChangeToMove();
    void MoveToDancePoint();
    void MoveToLastPoint();
    void StateIdle() { state = PetState::IDLE; }
    void StateMove();
    void StateEat() { state = PetState::EAT; }
    void StateSleep() { state = PetState::SLEEP; }
    void StateDeath() { state = PetState::DEATH; }
    void StateAttack() { state = PetState::ATTACK; }
    void StateJump() { state = PetState::JUMP; }
    bool CanPetEat();
    bool CanPetSleep();
    static void ChangeLayer(engine::Object& node, int layer);

    /// The value of the pet controller's "animation" parameter for a state.
    static int AnimationOf(PetState state);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void FaceRole();
    void Face(engine::Vector3 point);
    void MoveTowards(engine::Vector3 point);
    void SetAnimation(int value);
    void DestroyPets();
    engine::Vector3 PetPosition() const;
    engine::Handle<Role> role_;
};
