/*
 * Keeps one pending navigation and carries it out in a later Update: hide the mini-game layer if
 * the target calls for it, hide pop-ups, then take the last step. That step is a registered
 * function if there is one, otherwise the built-in switch. The function table belongs to the whole
 * program, so targets can be registered before a manager exists; the pending request lives in the
 * instance and needs one.
 */
#include "wallpaper/navigation/wittingback_app_call_manager.h"

#include <map>

#include "framework/app/app_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/resources.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
// An id made from its name alone spares this unit the headers of the features that own the
// screens.
constexpr ScreenId BuySkinUI = ScreenId::Named("BuySkinUI");
constexpr ScreenId GoldShopUI = ScreenId::Named("GoldShopUI");
constexpr ScreenId Node = ScreenId::Named("Node");
constexpr ScreenId NodeItem = ScreenId::Named("NodeItem");
constexpr ScreenId Clock = ScreenId::Named("Clock");
constexpr ScreenId ClockItem = ScreenId::Named("ClockItem");
constexpr ScreenId LuckSpinUI = ScreenId::Named("LuckSpinUI");
constexpr ScreenId BuyFoodUI = ScreenId::Named("BuyFoodUI");
constexpr ScreenId PreviewCaptureUI = ScreenId::Named("PreviewCaptureUI");
constexpr ScreenId LuckyGetSkinUI = ScreenId::Named("LuckyGetSkinUI");
constexpr ScreenId AddGoldEffect = ScreenId::Named("AddGoldEffect");
constexpr ScreenId ChatCheckUI = ScreenId::Named("ChatCheckUI");
constexpr ScreenId ChatUI = ScreenId::Named("ChatUI");
}  // namespace UIEnum

namespace {
// The map is built on the first call, so a registration made during another file's static
// initialization still finds it ready.
std::map<BackAppCallType, std::function<void()>>& Targets() {
    static std::map<BackAppCallType, std::function<void()>> targets;
    return targets;
}

const engine::Template kTemplate{"WittingbackAppCallManager", [](engine::Object& root) {
                                     root.AddComponent<WittingbackAppCallManager>();
                                 }};
}  // namespace

void WittingbackAppCallManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void WittingbackAppCallManager::SetCallBackType(BackAppCallType type) {
    if (!UIManager::IsInit()) return;
    auto* self = Instance();
    // The screen manager can exist without this component; the request is then logged and dropped.
    if (!self) {
        MLog::Log("WittingbackAppCallManager missing: " + engine::EnumName(type));
        return;
    }
    self->backAppCallType = type;
    self->IsWittingbackAppCall = true;
}

void WittingbackAppCallManager::RegisterTarget(BackAppCallType type,
                                               std::function<void()> navigate) {
    Targets()[type] = std::move(navigate);
}

bool WittingbackAppCallManager::HasTarget(BackAppCallType type) {
    auto it = Targets().find(type);
    // An entry with an empty function counts as no target, the same test Navigate makes before
    // calling one.
    return it != Targets().end() && it->second;
}

std::vector<ScreenId> WittingbackAppCallManager::PopupScreens() {
    // AddGoldEffect, ChatCheckUI and ChatUI are not in this list, and the default case in Navigate
    // relies on the first of these.
    return {UIEnum::BuySkinUI,     UIEnum::GoldShopUI, UIEnum::Node,
            UIEnum::NodeItem,      UIEnum::Clock,      UIEnum::ClockItem,
            UIEnum::LuckSpinUI,    UIEnum::BuyFoodUI,  UIEnum::PreviewCaptureUI,
            UIEnum::LuckyGetSkinUI};
}

void WittingbackAppCallManager::HideOtherUI(ScreenId keep) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    for (ScreenId screen : popupScreens)
        if (screen != keep) ui->Hide(screen);
}

void WittingbackAppCallManager::Update() {
    // In wallpaper mode the request is not dropped; it waits here until the mode changes.
    if (!IsWittingbackAppCall || AppManager::isWallpaper()) return;
    // Cleared before navigating, so a target that itself calls SetCallBackType queues a new
    // navigation for a later frame. Clearing it afterwards would wipe that request.
    IsWittingbackAppCall = false;
    Navigate(backAppCallType);
}

void WittingbackAppCallManager::Navigate(BackAppCallType type) {
    using T = BackAppCallType;
    // None and the piggy bank navigate nowhere.
    if (type == T::None || type == T::PiggyBankUI) return;
    AppManager* am = AppManager::Instance();
    UIManager* ui = UIManager::Instance();
    // GoldShopUI and TofuGame are among the types that leave the mini-game layer as it is; for
    // TofuGame, hiding it would undo what its own step shows.
    const bool leavesGame = type == T::Note || type == T::RandomSkin || type == T::Game ||
                            type == T::Chat || type == T::Clock;
    if (leavesGame && am) am->HideTofuLayer();
    // The pop-ups: all of them, or all but the one the row opens.
    switch (type) {
        case T::Note:
            // An open Node screen is spared, so it is not closed just before being shown again;
            // NodeItem is still hidden.
            HideOtherUI(UIEnum::Node);
            break;
        case T::Clock:
            HideOtherUI(UIEnum::Clock);
            break;
        case T::GoldShopUI:
            HideOtherUI(UIEnum::GoldShopUI);
            break;
        case T::Chat:
            if (ui)
                for (ScreenId screen : popupScreens) ui->Hide(screen);
            break;
        default:
            // AddGoldEffect is not in the default list, so nothing is spared and all ten pop-ups
            // are hidden. It would be kept if someone added it to popupScreens.
            HideOtherUI(UIEnum::AddGoldEffect);
            break;
    }
    // A registered function replaces only the switch below; the hiding above has already been done
    // for it.
    if (auto it = Targets().find(type); it != Targets().end() && it->second) {
        it->second();
        return;
    }
    switch (type) {
        case T::Note:
            if (ui) ui->Show(UIEnum::Node);
            return;
        case T::Clock:
            if (ui) ui->Show(UIEnum::Clock);
            return;
        case T::GoldShopUI:
            if (ui) ui->Show(UIEnum::GoldShopUI);
            return;
        case T::Chat:
            if (!ui) return;
            ui->Show(UIEnum::ChatCheckUI);
            // Asked after ChatCheckUI is shown, so a chat screen that became active through that
            // step counts as well.
            if (UIManager::isActive(UIEnum::ChatUI)) ui->Show(UIEnum::ChatUI);
            return;
        case T::Game:
            AppManager::OpenWebView(gamesUrl);
            return;
        case T::TofuGame:
            // Already being in the mini-game makes this a no-op, so the layer is not shown twice.
            if (am && !AppManager::isInTofuGame) am->ShowToFuLayer(true);
            return;
        default:
            // The skin shop's pages and the lucky chances' video belong to their features.
            MLog::Warn("WittingbackAppCallManager: nowhere to go for " + engine::EnumName(type));
            return;
    }
}
