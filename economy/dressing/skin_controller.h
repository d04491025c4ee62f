#pragma once
// Dresses the model and relays the animation clips' start and end events to the
// character. (Thin: the dressing issue fills in the skin parts; the relay of the
// clip events is complete.)
#include <memory>

#include "character/role_dresser.h"
#include "platform/engine/core/object.h"

class SkinController : public engine::Component, public IRoleDresser {
  public:
    void InitSkin(Role* role, std::shared_ptr<RoleSkinData> skinData) override;
    void SetSkin(std::shared_ptr<RoleSkinData> skinData) override;
    void SetHair(int id) override;
    void SetClothes(int id) override;
    void SetShoes(int id) override;
    void SetAccessory(int id) override;
    void SetEditorValue(SkinEditorType type, float value) override;
    void SetEditorColor(SkinEditorType type, engine::Color color) override;

    // The model's clip events (their function names in the clips).
    void OnAnimationStart();
    void OnAnimationComplete();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Handle<Role> role_;
    std::shared_ptr<RoleSkinData> skinData_;
    int startReceiver_ = 0, endReceiver_ = 0;
};
