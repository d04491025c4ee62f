/*
 * Keeps a button's two graphics in step with the shop and toggles the shop on a tap. The screen
 * tree supplies the graphics through BindField and takes the tap action from Handler. Start forces
 * the first refresh, and Update then compares the shop's state with lastShopOpen on every frame.
 */
#include "economy/shop/skin_btn_sync_tool.h"

#include "economy/sdk/umeng_manager.h"
#include "economy/shop/skin_shop_ui.h"
#include "framework/ui/ui_manager.h"

void SkinBtnSyncTool::RegisterComponent() {
    WidgetTree::RegisterComponent(
        "SkinBtnSyncTool", [](engine::Object& o) { return o.AddComponent<SkinBtnSyncTool>(); });
}

bool SkinBtnSyncTool::BindField(const std::string& name, engine::Object& o) {
    if (name == "skinHide") {
        skinHide = o.handle();
        return true;
    }
    if (name == "skinShow") {
        skinShow = o.handle();
        return true;
    }
    return false;
}

std::function<void()> SkinBtnSyncTool::Handler(const std::string& name) {
    if (name == "OnClickBtn") return BindHandler<&SkinBtnSyncTool::OnClickBtn>(this);
    return {};
}

void SkinBtnSyncTool::Start() {
    // The graphics follow the shop from the first frame, whatever the tree set.
    lastShopOpen = !UIManager::isActive(UIEnum::Shop);
    UpdateSize();
}

// The tap itself changes no graphic; UpdateSize does so once it sees the screen's state change.
void SkinBtnSyncTool::OnClickBtn() {
    if (!UIManager::IsInit()) return;
    if (!UIManager::isActive(UIEnum::Shop)) {
        UmengManager::SendEvent(UmengEvent::btn_show_shop);
        UIManager::Instance()->Show(UIEnum::Shop);
    } else {
        UmengManager::SendEvent(UmengEvent::btn_hide_shop);
        UIManager::Instance()->Hide(UIEnum::Shop);
    }
}

void SkinBtnSyncTool::UpdateSize() {
    const bool open = UIManager::isActive(UIEnum::Shop);
    if (open == lastShopOpen) return;
    lastShopOpen = open;
    // With the shop open, skinHide shows and skinShow does not; an unbound handle is passed over.
    if (engine::Object* o = skinShow.get()) o->SetActive(!open);
    if (engine::Object* o = skinHide.get()) o->SetActive(open);
}
