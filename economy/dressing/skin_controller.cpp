#include "economy/dressing/skin_controller.h"

#include "character/role.h"
#include "platform/engine/animation/animator.h"

void SkinController::InitSkin(Role* role, std::shared_ptr<RoleSkinData> skinData) {
    role_ = engine::Handle<Role>(role);
    skinData_ = std::move(skinData);
}

// The relay is in place from the model's first frame, before the character starts.
void SkinController::Awake() {
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>();
    if (!animator) return;
    startReceiver_ = animator->AddEventReceiver("OnAnimationStart", [this] { OnAnimationStart(); });
    endReceiver_ =
        animator->AddEventReceiver("OnAnimationComplete", [this] { OnAnimationComplete(); });
}

void SkinController::OnDestroy() {
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) {
        animator->RemoveEventReceiver(startReceiver_);
        animator->RemoveEventReceiver(endReceiver_);
    }
}

void SkinController::SetSkin(std::shared_ptr<RoleSkinData> skinData) {
    skinData_ = std::move(skinData);
}
void SkinController::SetHair(int) {}
void SkinController::SetClothes(int) {}
void SkinController::SetShoes(int) {}
void SkinController::SetAccessory(int) {}
void SkinController::SetEditorValue(SkinEditorType, float) {}
void SkinController::SetEditorColor(SkinEditorType, engine::Color) {}

void SkinController::OnAnimationStart() {
    if (Role* r = role_.get()) r->OnAnimationStart.Invoke();
}

void SkinController::OnAnimationComplete() {
    if (Role* r = role_.get()) r->OnAnimationComplete.Invoke();
}
