#pragma once
// The character: her state machine run each frame, her props and effects, the pet
// holder, the speech-bubble gate, dance start and stop, phone shake, leave and
// come back, and her mood and energy.
//
// Other parts never change her state directly: they send a RoleEvent, or call the
// operations below through the character manager.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "character/role_data.h"
#include "character/role_fsm.h"
#include "character/role_state.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/delegate.h"
#include "platform/engine/core/object.h"

class FaceController;
class IRoleDresser;
class PetController;
class AlertData;
class AlertUI;

class Role : public engine::Component {
  public:
    Role();
    ~Role() override;

    int roleId = 9999;

    // Fields, as the template sets them.
    std::unique_ptr<RoleFSM> roleFsm;
    /// Her model's dressing (none until the skins feature adds it to her template).
    engine::Handle<IRoleDresser> skinController;
    engine::Handle<FaceController> face;
    engine::Handle<engine::Object> Bread, Apple, Cola;
    engine::Handle<engine::Object> food, phone, pinPongBall, pinPong, book;
    engine::Handle<PetController> pet;
    engine::Handle<engine::Object> randomEffect;
    engine::Handle<engine::Object> phoneRight;
    engine::Handle<AlertUI> alert;
    std::shared_ptr<const engine::AnimationClip> danceClip;
    std::shared_ptr<RoleData> roleData;
    engine::Handle<engine::Animator> animator;
    /// Raised by the current clip's start and end events; the current state subscribes.
    engine::Delegate<> OnAnimationStart, OnAnimationComplete;
    std::shared_ptr<engine::AnimatorOverrideController> overrideController;
    std::vector<engine::Handle<engine::Object>> danceEffects;
    bool waitingForDance = false;
    float danceStartDelay = 0.25f;

    // Status predicates.
    bool isAlert() const;
    bool isDance() const { return roleFsm && roleFsm->isDance(); }
    bool isReadingBook() const { return roleFsm && roleFsm->isReadingBook(); }
    bool isPlayingPingpong() const { return roleFsm && roleFsm->isPlayingPingPong(); }
    bool isRound() const { return roleFsm && roleFsm->isRound(); }
    bool isChangePaper() const { return roleFsm && roleFsm->isChangePaper(); }
    bool isLeave() const { return roleFsm && roleFsm->isLeave(); }
    bool isEnter() const { return roleFsm && roleFsm->isBack(); }
    bool isJump() const { return roleFsm && roleFsm->isJump(); }
    bool isCasting() const { return roleFsm && roleFsm->isCasting(); }
    bool isEatting() const;
    bool isUnHappy() const { return false; }
    bool isHangry() const { return false; }
    int Moodvalue() const;
    int Energyvalue() const;
    /// The current state, or none before the machine exists.
    std::optional<RoleState> currentState() const;

    void InitRole(std::shared_ptr<RoleData> data);

    // Props.
    void SetBreadActive(bool on);
    void SetAppleActive(bool on);
    void SetColaActive(bool on);
    void SetFoodActive(bool on);
    void SetPhoneActive(bool on);
    void SetPhoneRightActive(bool on);
    void SetBookActive(bool on);
    void SetPinPongActive(bool on);
    void SetPetActive(bool on);
    void SetDanceEffectActive(bool on);
    void PlayRandomEffect();

    // Skin forwarding.
    /// Applies a change to her model's dressing, when she has one.
    void Dress(const std::function<void(IRoleDresser&)>& change);
    void SetSkin(std::shared_ptr<RoleSkinData> skin);
    void SetHair(int id);
    void SetClothes(int id);
    void SetShoes(int id);
    void SetAccessory(int id);
    void SetEditorValue(SkinEditorType type, float value);
    void SetEditorColor(SkinEditorType type, engine::Color color);
    void SetPet(int id);
    void SetDanceAnim(int skinId);

    // State.
    void ChangeState(RoleState state);
    void ChangeStateDance(bool canStopDance);
    void PhoneShake(bool IsBtnLeave);
    void AutoWaitForDance();
    void RandomNormalState();
    void SetAnimatorControllerClip(std::shared_ptr<const engine::AnimationClip> clip);
    void PlayDanceMusic();

    // Bubble.
    void ShowAlert(std::shared_ptr<AlertData> data);
    void HideAlert();
    void HideMainBtnsAlert();
    /// A bubble that only speaks (type NONE): a fixed text, or a localised key.
    void SayText(const std::string& text, float autoHideTime);
    void SayLanguage(const std::string& languageKey, float autoHideTime);

    // Mood and energy.
    void ChangemoodValue(int delta);
    void ChangeenergyValue(bool show, int delta);
    void SetmoodValue(int value);
    void FatchMood();
    void FatchEnergy();
    void OnOneMinutePassed_mood();
    void OnOneMinutePassed_energy();

    static constexpr const char* kHaveGuideStopDance = "HaveGuideStopDance";
    static constexpr const char* kIsRoleLeave = "isRoleLeave";
    static constexpr const char* kLastChangeMoodTime = "lastChangeMoodTimeStr";
    static constexpr const char* kLastChangeEnergyTime = "lastChangeEnergyTimeStr";
    /// The override slot the Dance state plays.
    static constexpr const char* kDanceSlot = "DanceAnim 1";

  protected:
    void Start() override;
    void Update() override;

  private:
    void InitFSM();
    /// Loads the dance clip, then its music; the countdown to the dance follows.
    void LoadDance(const SkinDataItem& item, bool thenCountdown, bool thenStartEvent);
};
