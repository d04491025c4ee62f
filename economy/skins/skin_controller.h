#pragma once
// Dresses the model and relays the animation clips' start and end events to the
// character. (Thin: the dressing issue fills in the skin parts; the relay of the
// clip events is complete.)
#include <memory>

#include "character/model/role_skin_data.h"
#include "platform/engine/core/object.h"

class Role;

class SkinController : public engine::Component {
  public:
    /// Remembers the character; the clip events of the model reach her from then on.
    void InitSkin(Role* role, std::shared_ptr<RoleSkinData> skinData);
    void SetSkin(std::shared_ptr<RoleSkinData> skinData);
    void SetHair(int id);
    void SetClothes(int id);
    void SetShoes(int id);
    void SetAccessory(int id);
    void SetEditorValue(SkinEditorType type, float value);
    void SetEditorColor(SkinEditorType type, engine::Color color);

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
