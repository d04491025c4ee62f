/*
 * Builds the main character from her template and routes bus events to her. OnInit subscribes the
 * handlers, prepares her data and calls CreateRole, which fills mainRole_; OnDestroy removes the
 * same subscriptions. Handlers that carry an id find her through GetRole and do nothing when it
 * returns null, so events that arrive before she exists are dropped. Most of them request a state,
 * either directly or by way of Idle through TwoStep, and others pass on skin, editor or bubble
 * data. The two placement methods use mainRole_ without an id and also move the shared shadow
 * height.
 */
#include "character/role_manager.h"

#include "character/bottom_right_controller.h"
#include "character/model/alert_data.h"
#include "character/mouse_controller.h"
#include "character/role_helpers.h"
#include "character/role_links.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/ar_event.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

namespace {
// The manager, the touch controller and the main camera, which looks at her from
// the front (she stands at the origin facing -z) and casts the touch rays.
const engine::Template kTemplate{
    "RoleManager", [](engine::Object& root) {
        root.AddComponent<RoleManager>();
        engine::Runtime& rt = root.runtime();
        rt.CreateObject("MouseController", &root)->AddComponent<MouseController>();
        engine::Object* cam = rt.CreateObject("Main Camera", &root);
        cam->tag = "MainCamera";
        // The camera gets no rotation here: it stands 3.2 units away on the -z side, which she
        // faces, and 1 unit up.
        cam->transform().localPosition = {0, 1.0f, -3.2f};
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        // She is drawn over the background camera's picture.
        camera->clearFlags = engine::CameraClearFlags::Depth;
        // The square image her camera renders into, kept as wide as the screen.
        engine::Object* render = rt.CreateObject("RoleRender", &root);
        render->AddComponent<engine::Canvas>();
        engine::Object* image = rt.CreateObject("RoleImage", render);
        // The component sits on the canvas object but resizes the child, so it is given a handle
        // to the child's rectangle, which EnsureRect provides.
        render->AddComponent<RoleRenderUtil>()->image =
            engine::MakeHandle(&engine::EnsureRect(*image));
    }};

// Subscribes or unsubscribes one handler; an unsubscription from a chain that is
// already gone (a fresh bus) is no error here.
template <auto Method, class... Args, class E>
void Wire(bool on, E id, RoleManager* self) {
    // The callback is built from the same method and object for both directions, so that Off can
    // find what On added. Args are the event's argument types: ShakePhoneUtil sends Shake with one
    // int, and OnShake is wired with int.
    auto cb = EventCallBack<Args...>::template Of<Method>(self);
    if (on) {
        EventManager::On(id, cb);
        return;
    }
    try {
        EventManager::Off(id, cb);
    } catch (const EventException&) {
    }
}
}  // namespace

void RoleManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void RoleManager::OnInit() {
    // Subscribing comes before the character exists. This is harmless to the handlers, since each
    // looks her up when it runs and finds none until CreateRole has finished.
    Subscribe(true);

    auto roleData = std::make_shared<RoleData>();
    roleData->SetData(ConstValue::MainRoleId, false, true);
    if (auto* skins = SkinManager::Instance()) {
        // This is the skin manager's own record, shared and not copied, so a change made to it
        // through either side is seen by both.
        roleData->skinData = skins->roleSkin;
    } else {
        // Without the skin manager she still wears, and dances, the stored choices.
        MLog::Warn("RoleManager: no skin manager; the character reads the stored skin");
        roleData->skinData = std::make_shared<RoleSkinData>();
        roleData->skinData->ReadData();
    }
    CreateRole(roleData);

    Wire<&RoleManager::OnCloseARScene>(true, AREvent::CloseARScene, this);
}

void RoleManager::OnDestroy() {
    // The callbacks were made with this object's address, so they have to leave the bus before the
    // object goes. OnCloseARScene is wired apart from the list in Subscribe and needs its own
    // removal.
    Subscribe(false);
    Wire<&RoleManager::OnCloseARScene>(false, AREvent::CloseARScene, this);
}

// One list serves both directions, so a handler added here is also removed in OnDestroy. The types
// after each method must be those the event is sent with, as for SetEditorValue: an int, a
// SkinEditorType and a float.
void RoleManager::Subscribe(bool on) {
    using R = RoleManager;
    Wire<&R::OnStopDance, int>(on, RoleEvent::Idle, this);
    Wire<&R::OnMouseDance, int>(on, RoleEvent::MouseDance, this);
    Wire<&R::OnStartDance, int>(on, RoleEvent::StartDance, this);
    Wire<&R::OnSayHi, int>(on, RoleEvent::SayHi, this);
    Wire<&R::OnAttackHead, int>(on, RoleEvent::AttackHead, this);
    Wire<&R::OnMainAlet, int>(on, RoleEvent::MainAlet, this);
    Wire<&R::OnEatBread, int>(on, RoleEvent::EatBread, this);
    Wire<&R::OnEatApple, int>(on, RoleEvent::EatApple, this);
    Wire<&R::OnEatCola, int>(on, RoleEvent::EatCola, this);
    Wire<&R::OnAngry, int>(on, RoleEvent::Angry, this);
    Wire<&R::OnCoverChest, int>(on, RoleEvent::CoverChest, this);
    Wire<&R::OnCoverLegs, int>(on, RoleEvent::CoverLegs, this);
    Wire<&R::OnChangePaper, int>(on, RoleEvent::ChangePaper, this);
    Wire<&R::OnJump, int>(on, RoleEvent::Jump, this);
    Wire<&R::OnLookAroundBody, int>(on, RoleEvent::LookAroundBody, this);
    Wire<&R::OnTurnLeft, int>(on, RoleEvent::TurnLeft, this);
    Wire<&R::OnTurnRight, int>(on, RoleEvent::TurnRight, this);
    Wire<&R::OnRandomSkin, int>(on, RoleEvent::RandomSkin, this);
    Wire<&R::OnReadBook, int>(on, RoleEvent::ReadBook, this);
    Wire<&R::OnPlayPingPong, int>(on, RoleEvent::PlayPingpong, this);
    Wire<&R::OnYe, int>(on, RoleEvent::Ye, this);
    Wire<&R::OnFall, int>(on, RoleEvent::Fall, this);
    Wire<&R::OnMouseRight, int>(on, RoleEvent::MouseRight, this);
    Wire<&R::OnMouseLeft, int>(on, RoleEvent::MouseLeft, this);
    Wire<&R::OnShake, int>(on, RoleEvent::Shake, this);
    Wire<&R::OnBtnLeave, int>(on, RoleEvent::BtnLeave, this);
    Wire<&R::OnLookNewSkin, int>(on, RoleEvent::LookNewSkin, this);
    Wire<&R::OnClickRandomState, int>(on, RoleEvent::ClickRandomState, this);
    Wire<&R::OnShowAlert, std::shared_ptr<AlertData>>(on, RoleEvent::ShowAlert, this);
    Wire<&R::OnSetSkin, int, std::shared_ptr<RoleSkinData>>(on, RoleEvent::SetSkin, this);
    Wire<&R::OnSetHair, int, int>(on, RoleEvent::SetHair, this);
    Wire<&R::OnSetClothes, int, int>(on, RoleEvent::SetClothes, this);
    Wire<&R::OnSetShoes, int, int>(on, RoleEvent::SetShoes, this);
    Wire<&R::OnSetAccessory, int, int>(on, RoleEvent::SetAccessory, this);
    Wire<&R::OnSetDanceAnim, int, int>(on, RoleEvent::SetDanceAnim, this);
    Wire<&R::OnSetPet, int, int>(on, RoleEvent::SetPet, this);
    Wire<&R::OnSetEditorValue, int, SkinEditorType, float>(on, RoleEvent::SetEditorValue, this);
    Wire<&R::OnSetEditorColor, int, SkinEditorType, engine::Color>(on, RoleEvent::SetEditorColor,
                                                                   this);
}

void RoleManager::CreateRole(std::shared_ptr<RoleData> roleData) {
    // An unknown template name gives null without trying to instantiate. It then ends in the same
    // error branch as a template whose object tree holds no Role, and mainRole_ stays as it was.
    engine::Object* obj = engine::TemplateRegistry::Find(womanTemplate)
                              ? runtime().Instantiate(womanTemplate)
                              : nullptr;
    Role* role = obj ? obj->GetComponentInChildren<Role>() : nullptr;
    if (!role) {
        MLog::Error("RoleManager: no character template " + womanTemplate);
        return;
    }
    // She is initialised before she is put under the manager and before mainRole_ is set. An event
    // with her id sent from within InitRole therefore still finds no character on the first
    // creation.
    role->InitRole(std::move(roleData));
    obj->SetParent(&gameObject());
    mainRole_ = engine::Handle<Role>(role);
    // The controls hold their own handle to her, handed over here; if none are found, only this
    // link is skipped.
    if (auto* controls = runtime().FindObjectOfType<BottomRightController>(true))
        controls->role = mainRole_;
}

Role* RoleManager::GetRole(int id) const {
    // Null has two causes: another id, or the main id while the handle is empty. Callers have to
    // test the result in both cases.
    return id == ConstValue::MainRoleId ? mainRole_.get() : nullptr;
}

void RoleManager::ChangeState(int id, RoleState state) {
    if (Role* r = GetRole(id)) r->ChangeState(state);
}

void RoleManager::TwoStep(int id, RoleState action) {
    Role* r = GetRole(id);
    if (!r) return;
    // Some states, such as Jump and TurnLeft, are marked in the state table as leaving only to
    // Idle. A turn asked for during a jump therefore goes Jump, Idle, TurnLeft; asking for
    // TurnLeft directly would run into that mark.
    r->ChangeState(RoleState::Idle);
    r->ChangeState(action);
}

void RoleManager::OnStopDance(int id) {
    ChangeState(id, RoleState::Idle);
}
void RoleManager::OnMouseDance(int id) {
    if (Role* r = GetRole(id)) r->ChangeStateDance(true);
}
void RoleManager::OnStartDance(int id) {
    if (Role* r = GetRole(id)) r->ChangeStateDance(false);
}
void RoleManager::OnSayHi(int id) {
    ChangeState(id, RoleState::Wave);
}
void RoleManager::OnAttackHead(int id) {
    ChangeState(id, RoleState::AttackHead);
}

// The menu is shown on her bubble directly, past the character's own bubble rules.
void RoleManager::OnMainAlet(int id) {
    Role* r = GetRole(id);
    if (!r) return;
    // The state is changed before the menu is shown, so whatever the change does to her bubble
    // comes first and the menu last.
    r->ChangeState(RoleState::MainBtn);
    auto data = AlertData::Get();
    data->alertType = AlertType::MainBtns;
    RoleLinks::ShowAlert(*r, data);
    // ShowAlert received a copy of the pointer, so this one still owns the record and can hand it
    // back to the pool once the call has returned.
    AlertData::Put(std::move(data));
}

void RoleManager::OnEatBread(int id) {
    ChangeState(id, RoleState::EatBread);
}
void RoleManager::OnEatApple(int id) {
    ChangeState(id, RoleState::EatApple);
}
void RoleManager::OnEatCola(int id) {
    ChangeState(id, RoleState::EatCola);
}
void RoleManager::OnAngry(int id) {
    ChangeState(id, RoleState::Angry);
}
void RoleManager::OnCoverChest(int id) {
    ChangeState(id, RoleState::CoverChest);
}
void RoleManager::OnCoverLegs(int id) {
    ChangeState(id, RoleState::CoverLegs);
}
void RoleManager::OnChangePaper(int id) {
    TwoStep(id, RoleState::ChangePaper);
}
void RoleManager::OnJump(int id) {
    TwoStep(id, RoleState::Jump);
}
void RoleManager::OnLookAroundBody(int id) {
    TwoStep(id, RoleState::LookAround);
}
void RoleManager::OnTurnLeft(int id) {
    TwoStep(id, RoleState::TurnLeft);
}
void RoleManager::OnTurnRight(int id) {
    TwoStep(id, RoleState::TurnRight);
}
void RoleManager::OnRandomSkin(int id) {
    ChangeState(id, RoleState::Round);
}
void RoleManager::OnReadBook(int id) {
    Role* r = GetRole(id);
    // TwoStep would send her through Idle and start the book again, so a repeated request is
    // dropped while she is reading. OnPlayPingPong does the same for its game.
    if (!r || r->isReadingBook()) return;
    TwoStep(id, RoleState::ReadBook);
}
void RoleManager::OnPlayPingPong(int id) {
    Role* r = GetRole(id);
    if (!r || r->isPlayingPingpong()) return;
    TwoStep(id, RoleState::PlayPinPong);
}
void RoleManager::OnYe(int id) {
    TwoStep(id, RoleState::Ye);
}
void RoleManager::OnFall(int id) {
    ChangeState(id, RoleState::Fall);
}

namespace {
// r in [0, 1]: a quarter each for walk, run, say yes and cry.
RoleState SidePick(float r, RoleState walk, RoleState run) {
    // Each limit belongs to the lower choice: 0.25 still walks, 0.5 still runs and 0.75 still says
    // yes.
    if (r <= 0.25f) return walk;
    if (r <= 0.5f) return run;
    if (r <= 0.75f) return RoleState::SayYes;
    return RoleState::Cry;
}
}  // namespace

void RoleManager::OnMouseRight(int id) {
    // ChangeState would ignore a foreign id anyway; leaving here also avoids drawing a random
    // number for it, which would shift the sequence for later draws.
    if (!GetRole(id)) return;
    ChangeState(id,
                SidePick(runtime().random().Value(), RoleState::WalkRight, RoleState::RunRight));
}
void RoleManager::OnMouseLeft(int id) {
    if (!GetRole(id)) return;
    ChangeState(id, SidePick(runtime().random().Value(), RoleState::WalkLeft, RoleState::RunLeft));
}
void RoleManager::OnShake(int id) {
    // The shake and the leave button share one method on her; the flag is false for a shake and
    // true for the button.
    if (Role* r = GetRole(id)) r->PhoneShake(false);
}
void RoleManager::OnBtnLeave(int id) {
    if (Role* r = GetRole(id)) r->PhoneShake(true);
}
void RoleManager::OnLookNewSkin(int id) {
    ChangeState(id, RoleState::LookNewSkin);
}
void RoleManager::OnClickRandomState(int id) {
    if (Role* r = GetRole(id)) r->RandomNormalState();
}

// The record goes back to its pool whether it was shown or dropped.
void RoleManager::OnShowAlert(std::shared_ptr<AlertData> data) {
    // The id is read from the record itself, so a null record has to be turned away before
    // GetRole.
    if (!data) {
        MLog::Warn("RoleManager.OnShowAlert: no record");
        return;
    }
    // She gets a copy of the pointer and the pool gets the original afterwards. Any reference she
    // keeps beyond this call points to a record that may be handed out again.
    if (Role* r = GetRole(data->id)) r->ShowAlert(data);
    AlertData::Put(std::move(data));
}

void RoleManager::OnSetSkin(int id, std::shared_ptr<RoleSkinData> skin) {
    if (Role* r = GetRole(id)) r->SetSkin(std::move(skin));
}
void RoleManager::OnSetHair(int id, int skinId) {
    // The setters from here on test only the character's id; the skin id or editor value reaches
    // her as it was sent.
    if (Role* r = GetRole(id)) r->SetHair(skinId);
}
void RoleManager::OnSetClothes(int id, int skinId) {
    if (Role* r = GetRole(id)) r->SetClothes(skinId);
}
void RoleManager::OnSetShoes(int id, int skinId) {
    if (Role* r = GetRole(id)) r->SetShoes(skinId);
}
void RoleManager::OnSetAccessory(int id, int skinId) {
    if (Role* r = GetRole(id)) r->SetAccessory(skinId);
}
void RoleManager::OnSetDanceAnim(int id, int skinId) {
    if (Role* r = GetRole(id)) r->SetDanceAnim(skinId);
}
void RoleManager::OnSetPet(int id, int skinId) {
    if (Role* r = GetRole(id)) r->SetPet(skinId);
}
void RoleManager::OnSetEditorValue(int id, SkinEditorType type, float value) {
    if (Role* r = GetRole(id)) r->SetEditorValue(type, value);
}
void RoleManager::OnSetEditorColor(int id, SkinEditorType type, engine::Color color) {
    if (Role* r = GetRole(id)) r->SetEditorColor(type, color);
}

void RoleManager::OnPlaneScanSuccess(engine::Vector3 position, engine::Quaternion rotation) {
    Role* r = mainRole_.get();
    if (!r) return;
    // ShadowFollowUtil adds posY to each shadow's starting height, so the scanned plane becomes
    // the new ground. The extra 0.001 keeps the shadow just above it: a plane at -1.2 gives
    // -1.199.
    ShadowFollowUtil::posY = position.y + 0.001f;
    ChangeLayer(&r->gameObject(), kARLayer);
    r->transform().SetPosition(position);
    r->transform().SetRotation(rotation);
}

void RoleManager::OnCloseARScene() {
    Role* r = mainRole_.get();
    if (!r) return;
    engine::Object& obj = r->gameObject();
    // The parent is set first because localScale is measured against it. Position and rotation
    // follow, so they replace whatever the placement scene or the change of parent left behind.
    obj.SetParent(&gameObject());
    obj.transform().localScale = engine::Vector3::one();
    // The starting value from ShadowFollowUtil's declaration; without this the shadows would stay
    // at the height of the last scanned plane.
    ShadowFollowUtil::posY = 0.001f;
    ChangeLayer(&obj, kDefaultLayer);
    obj.transform().SetPosition({-0.2f, 0, 0});
    obj.transform().SetRotation(engine::Quaternion::identity());
}

void RoleManager::ChangeLayer(engine::Object* node, int layer) {
    if (!node) return;
    // A layer belongs to a single object, so the whole tree is walked. The depth of the recursion
    // equals the depth of the tree.
    for (engine::Object* child : node->children()) ChangeLayer(child, layer);
    node->layer = layer;
}
