/*
 * Wires the program together before a scene is built. RegisterApp registers the units, then the
 * template for her mini-game copy, then the record sections, and last binds the links. The link
 * classes are thin adapters: a lower layer calls an interface through Service, and the adapter
 * passes the call to a feature that layer does not include. They fetch their managers when called,
 * not when bound, so binding works while the scene is still empty.
 */
#include "app/app_registration.h"

#include <memory>

#include "activities/ar/ar_registration.h"
#include "activities/dance/dance_registration.h"
#include "activities/sound/sound_registration.h"
#include "activities/tofu/tofu_links.h"
#include "activities/tofu/tofu_manager.h"
#include "activities/tofu/tofu_registration.h"
#include "app/app_links.h"
#include "character/character_registration.h"
#include "character/role.h"
#include "character/role_links.h"
#include "character/role_manager.h"
#include "economy/dressing/dressing_registration.h"
#include "economy/dressing/skin_controller.h"
#include "economy/gold/buy_food_ui.h"
#include "economy/gold/daily_ui.h"
#include "economy/gold/gold_links.h"
#include "economy/gold/gold_registration.h"
#include "economy/lucky/lucky_registration.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "economy/sdk/sdk_registration.h"
#include "economy/shop/shop_links.h"
#include "economy/shop/shop_registration.h"
#include "economy/skins/skin_manager.h"
#include "economy/skins/skins_registration.h"
#include "framework/app/app_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/service.h"
#include "framework/framework_registration.h"
#include "framework/screens/main_screen_links.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "tools/alert/alert_registration.h"
#include "tools/chat/chat_links.h"
#include "tools/chat/chat_registration.h"
#include "tools/clock/clock_registration.h"
#include "tools/notes/notes_registration.h"
#include "tools/reminders/reminders_registration.h"
#include "tools/weather/weather_registration.h"
#include "wallpaper/background/background_registration.h"
#include "wallpaper/bridge/bridge_registration.h"
#include "wallpaper/camera/camera_registration.h"
#include "wallpaper/navigation/navigation_registration.h"

// The tutorial's targets (guide_links.cpp).
void RegisterGuideTargets();

namespace {

// Each unit's own registration, one line per unit. Templates, screens and widget
// kinds are keyed by name, so the order here is today's and nothing depends on it.
void RegisterUnits() {
    // A new unit has to be added here, or its templates, screens and widget kinds stay unknown to
    // the lookups by name.
    RegisterFramework();
    RegisterWallpaperBridge();
    RegisterWallpaperNavigation();
    RegisterEconomySkins();
    RegisterCharacter();
    RegisterEconomyDressing();
    RegisterToolsAlert();
    RegisterWallpaperBackground();
    RegisterWallpaperCamera();
    RegisterEconomySdk();
    RegisterActivitiesSound();
    RegisterActivitiesDance();
    RegisterActivitiesAr();
    RegisterToolsChat();
    RegisterEconomyShop();
    RegisterEconomyLucky();
    RegisterToolsReminders();
    RegisterToolsClock();
    RegisterToolsNotes();
    RegisterToolsWeather();
    RegisterEconomyGold();
    RegisterActivitiesTofu();
}

// The record's sections, in the order the record reads and saves them.
constexpr void (*kRecordSections[])() = {
    RegisterNotesRecordSection,  // "nodeDatas"
    RegisterClockRecordSection,  // "clockDatas"
};

// Null both when there is no role manager and when it has no main role, so the links below need a
// single test.
Role* MainRole() {
    RoleManager* roles = RoleManager::Instance();
    return roles ? roles->mainRole() : nullptr;
}

// The mini-game's two requests: a score that goes to the main role's mood, and clothes for the
// copy of her that plays.
class TofuMoodLink : public ITofuLinks {
  public:
    // The score is handed over as it is; without a main role it is dropped.
    void RaiseMood(int score) override {
        if (Role* role = MainRole()) role->SetmoodValue(score);
    }
    void DressRole(engine::Object& role) override {
        // Dressing needs the controller that BuildTofuRole adds to the model, a running skin
        // manager and a role skin to copy. If one is missing the copy keeps the look it has.
        auto* dresser = role.GetComponent<SkinController>();
        if (dresser && SkinManager::IsInit() && SkinManager::Instance()->roleSkin)
            dresser->InitSkin(nullptr, SkinManager::Instance()->roleSkin);
    }
};

// Her copy in the mini-game: her model, dressed by the skins feature's controller,
// with the game's own animator (its bools "Jump", "FlyLeft", "FlyRight", "Flying").
void BuildTofuRole(engine::Object& root) {
    // Runs when the template registered in RegisterApp is instantiated, so the content root is
    // read at that time and not at registration.
    engine::Runtime& rt = root.runtime();
    std::string error;
    const std::string path = rt.contentRoot() + "/character/tofu_role_animator.json";
    auto ctrl = engine::AnimatorController::LoadFile(path, &error);
    // Loading problems are logged but do not stop the build: if no controller came back, the
    // animator stays without one and the model still gets its skin controller.
    if (!error.empty()) MLog::Error("TofuRole: animator controller " + path + ": " + error);
    auto* animator = root.AddComponent<engine::Animator>();
    if (ctrl) animator->SetController(ctrl);
    SkinController::AddToModel(root);
}

// Lets the chat open the daily panel; without a daily controller the call does nothing.
class ChatDailyLink : public IChatLinks {
  public:
    void ShowDailyPanel() override {
        if (DailyUIController* daily = DailyUIController::Instance()) daily->ShowDailyUI();
    }
};

// What the gold feature asks about her and the app. Questions about a missing main role are
// answered with false, and actions on one are skipped.
class GoldFeatureLinks : public IGoldLinks {
  public:
    bool IsRoleEating() const override {
        Role* role = MainRole();
        return role && role->isEatting();
    }
    bool IsRandomSkinLockPanelShowing() const override {
        return RandomSkinLockController::IsRandomSkinLockPanelShowing;
    }
    void ShowTofuLayer() override {
        // Goes through the app manager, which BuildAppScene gives the handles of all three layers.
        if (AppManager* app = AppManager::Instance()) app->ShowToFuLayer(true);
    }
    void HideSpeechBubble() override {
        Role* role = MainRole();
        // The role is tested first because the bubble service takes it by reference, and the
        // bubble is hidden only if it shows.
        if (role && Service<IRoleBubble>::Get().AlertShows(*role))
            Service<IRoleBubble>::Get().HideAlert(*role);
    }
};

// Passes a food item from the shop to the food purchase screen.
class ShopFoodLink : public IShopLinks {
  public:
    void FillFoodShop(const SkinDataItem& item, std::function<void()> refreshStock) override {
        if (auto* food = UIManager::GetUI<BuyFoodUI>(UIEnum::BuyFoodUI))
            food->PreSetData(item, std::move(refreshStock));
    }
};

// The links that span units, and the navigation and tutorial targets that reach
// into several features.
void BindLinks() {
    // Each interface gets one shared object that stays bound for later callers. The first three
    // classes are defined in app_links, the other four above.
    Service<IAppViewFeatures>::Bind(std::make_shared<AppViewLinks>());
    Service<IRoleSurroundings>::Bind(std::make_shared<RoleSurroundingLinks>());
    Service<IMainScreenLinks>::Bind(std::make_shared<MainScreenFeatureLinks>());
    Service<ITofuLinks>::Bind(std::make_shared<TofuMoodLink>());
    Service<IChatLinks>::Bind(std::make_shared<ChatDailyLink>());
    Service<IGoldLinks>::Bind(std::make_shared<GoldFeatureLinks>());
    Service<IShopLinks>::Bind(std::make_shared<ShopFoodLink>());
    // These two register handlers for navigation and the tutorial; they too look up their screens
    // only when used.
    RegisterNavigationTargets();
    RegisterGuideTargets();
}

}  // namespace

void RegisterApp() {
    // The whole sequence comes before any scene object: BuildAppScene calls it first and then
    // instantiates templates by name, which would find nothing otherwise.
    RegisterUnits();
    // Her copy in the mini-game, made by the game and dressed by the skins feature.
    engine::TemplateRegistry::Register({TofuManager::kRoleTemplate, BuildTofuRole});
    // Runs in array order, notes before clocks; a new section goes into the array at the place it
    // should have in the record.
    for (auto registerSection : kRecordSections) registerSection();
    BindLinks();
}
