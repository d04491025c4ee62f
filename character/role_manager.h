#pragma once
// The character manager: creates the one character and turns the character
// events of the bus into calls on her. Every handler with an id acts only when the
// id is the main character's (ConstValue::MainRoleId); other ids change nothing.
#include <memory>
#include <string>

#include "character/role.h"
#include "character/role_data.h"
#include "character/role_state.h"
#include "economy/catalogue/skin_types.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/math.h"

class AlertData;
class RoleSkinData;

class RoleManager : public BaseInstance<RoleManager> {
  public:
    /// Template "RoleManager", in the base layer after the managers whose records she reads.
    static void RegisterTemplates();
    /// The character's object template.
    std::string womanTemplate = "Role";

    Role* mainRole() const { return mainRole_.get(); }

    void CreateRole(std::shared_ptr<RoleData> roleData);
    /// The main character for its id, else none.
    Role* GetRole(int id) const;
    void ChangeState(int id, RoleState state);

    // Handlers of the character events, in the order they are subscribed.
    void OnStopDance(int id);
    void OnMouseDance(int id);
    void OnStartDance(int id);
    void OnSayHi(int id);
    void OnAttackHead(int id);
    void OnMainAlet(int id);
    void OnEatBread(int id);
    void OnEatApple(int id);
    void OnEatCola(int id);
    void OnAngry(int id);
    void OnCoverChest(int id);
    void OnCoverLegs(int id);
    void OnChangePaper(int id);
    void OnJump(int id);
    void OnLookAroundBody(int id);
    void OnTurnLeft(int id);
    void OnTurnRight(int id);
    void OnRandomSkin(int id);
    void OnReadBook(int id);
    void OnPlayPingPong(int id);
    void OnYe(int id);
    void OnFall(int id);
    void OnMouseRight(int id);
    void OnMouseLeft(int id);
    void OnShake(int id);
    void OnBtnLeave(int id);
    void OnLookNewSkin(int id);
    void OnClickRandomState(int id);
    void OnShowAlert(std::shared_ptr<AlertData> data);
    void OnSetSkin(int id, std::shared_ptr<RoleSkinData> skin);
    void OnSetHair(int id, int skinId);
    void OnSetClothes(int id, int skinId);
    void OnSetShoes(int id, int skinId);
    void OnSetAccessory(int id, int skinId);
    void OnSetDanceAnim(int id, int skinId);
    void OnSetPet(int id, int skinId);
    void OnSetEditorValue(int id, SkinEditorType type, float value);
    void OnSetEditorColor(int id, SkinEditorType type, engine::Color color);

    // Placement scenes (nothing opens one in this build).
    void OnPlaneScanSuccess(engine::Vector3 position, engine::Quaternion rotation);
    void OnCloseARScene();
    /// Sets the layer of every descendant, depth first, then of `node` itself.
    static void ChangeLayer(engine::Object* node, int layer);
    static constexpr int kDefaultLayer = 0;
    static constexpr int kARLayer = 8;  // the layer named "AR"

  protected:
    void OnInit() override;
    void OnDestroy() override;

  private:
    /// Idle first, then the action: the first change ends the current action.
    void TwoStep(int id, RoleState action);
    void Subscribe(bool on);

    engine::Handle<Role> mainRole_;
};
