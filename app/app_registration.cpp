#include "app/app_registration.h"

#include <memory>

#include "activities/ar/ar_session.h"
#include "activities/dance/dance_room_manager.h"
#include "activities/sound/music_manager.h"
#include "activities/tofu/tofu_links.h"
#include "activities/tofu/tofu_manager.h"
#include "app/app_links.h"
#include "character/mood_value_items.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "character/role_template.h"
#include "economy/dressing/skin_controller.h"
#include "economy/gold/gold_links.h"
#include "economy/gold/gold_screens.h"
#include "economy/lucky/add_random_chance.h"
#include "economy/lucky/lucky_get_skin_ui.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/sdk_services.h"
#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/shop_links.h"
#include "economy/shop/skin_shop_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/app/app_manager.h"
#include "framework/bundles/ab_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/local_data_manager.h"
#include "framework/guide/guide_manager.h"
#include "framework/language/language_manager.h"
#include "framework/screens/main_screen_links.h"
#include "framework/screens/main_ui.h"
#include "framework/ui/loading_ui.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "tools/alert/alert_manager.h"
#include "tools/alert/alert_role_bubble.h"
#include "tools/chat/ai_talk_ui.h"
#include "tools/chat/chat_links.h"
#include "tools/chat/chat_manager.h"
#include "tools/chat/chat_screens.h"
#include "tools/clock/clock_and_note_ui.h"
#include "tools/clock/clock_datas.h"
#include "tools/clock/clock_ui.h"
#include "tools/notes/node_datas.h"
#include "tools/notes/node_ui.h"
#include "tools/reminders/reminder_managers.h"
#include "tools/reminders/send_check_manager.h"
#include "tools/weather/weather_ui.h"
#include "wallpaper/background/background_manager.h"
#include "wallpaper/bridge/bridge_app_host.h"
#include "wallpaper/camera/wallpaper_camera_controller.h"
#include "wallpaper/camera/wallpaper_util.h"
#include "wallpaper/navigation/set_wallpaper_ui.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

// The tutorial's targets (guide_links.cpp).
void RegisterGuideTargets();

namespace {

void BuildTofuRole(engine::Object& root);

void RegisterTemplates() {
    // The framework's managers and the loading screen.
    ABManager::RegisterTemplates();
    LoadingUI::RegisterTemplates();
    LocalDataManager::RegisterTemplates();
    LanguageManager::RegisterTemplates();
    UIManager::RegisterTemplates();
    // The wallpaper host's deferred navigation.
    WittingbackAppCallManager::RegisterTemplates();
    // The skin manager (her record is its record), and the character, dressed by the
    // skins feature's controller.
    SkinManager::RegisterTemplates();
    RoleManager::RegisterTemplates();
    RegisterRoleTemplate(
        [](engine::Object& root) -> IRoleDresser* { return SkinController::AddToModel(root); });
    engine::TemplateRegistry::Register({TofuManager::kRoleTemplate, BuildTofuRole});
    // Her speech bubble.
    AlertManager::RegisterTemplates();
    // The screens' widgets and the main canvas.
    RegisterFrameworkScreens();
    RegisterValueItems();
    RegisterNavigationWidgets();
    RegisterNavigationTargets();
    // The background behind her, and the camera's aim at her.
    BackgroundManager::RegisterTemplates();
    WallPaperCameraController::RegisterTemplates();
    WallpaperUtil::RegisterTemplates();
    // The SDK wrappers' managers: analytics, ads, game services.
    RegisterSdkTemplates();
    // Music and sound effects; the dance room.
    MusicManager::RegisterTemplates();
    DanceRoomManager::RegisterTemplates();
    // The placement scenes, their objects and the capture preview screen.
    RegisterARScenes();
    // The chat and its servers.
    ChatManager::RegisterTemplates();
    AiTalkUI::RegisterScreens();
    RegisterChatScreens();
    // The skin shop and its unlock dialog; the lucky chances, whose video reward
    // the ad manager's start subscribes.
    SkinShopUI::RegisterScreen();
    BuySkinUI::RegisterScreen();
    LuckyGetSkinUI::RegisterScreen();
    AddRandomChance::RegisterScreen();
    LuckySkinManager::RegisterTemplates();
    RegisterGuideTargets();
    GuideUI::RegisterTemplates();
    AdManager::AddInitListener("LuckySkinManager", [](AdManager&) {
        if (LuckySkinManager::IsInit()) LuckySkinManager::Instance()->InitAdListener();
    });
    // The alarms and notes while the program runs.
    ClockManager::RegisterTemplates();
    ClockAndNoteUI::RegisterTemplates();
    NoteManager::RegisterTemplates();
    RegisterClockScreens();
    RegisterNoteScreens();
    SendCheckManager::RegisterTemplates();
    WeatherUI::RegisterTemplates();
    // Gold: the gold shop and its coin fly, the wheel, the chest, food, the sign-in.
    RegisterGoldScreens();
}

// The record reads the notes, then the alarms.
void RegisterLocalDataSections() {
    LocalDataManager::RegisterSection("nodeDatas", [] { return std::make_unique<NodeDatas>(); });
    LocalDataManager::RegisterSection("clockDatas", [] { return std::make_unique<ClockDatas>(); });
}

Role* MainRole() {
    RoleManager* roles = RoleManager::Instance();
    return roles ? roles->mainRole() : nullptr;
}

class TofuMoodLink : public ITofuLinks {
  public:
    void RaiseMood(int score) override {
        if (Role* role = MainRole()) role->SetmoodValue(score);
    }
    void DressRole(engine::Object& role) override {
        auto* dresser = role.GetComponent<SkinController>();
        if (dresser && SkinManager::IsInit() && SkinManager::Instance()->roleSkin)
            dresser->InitSkin(nullptr, SkinManager::Instance()->roleSkin);
    }
};

// Her copy in the mini-game: her model, dressed by the skins feature's controller,
// with the game's own animator (its bools "Jump", "FlyLeft", "FlyRight", "Flying").
void BuildTofuRole(engine::Object& root) {
    engine::Runtime& rt = root.runtime();
    std::string error;
    const std::string path = rt.contentRoot() + "/character/tofu_role_animator.json";
    auto ctrl = engine::AnimatorController::LoadFile(path, &error);
    if (!error.empty()) MLog::Error("TofuRole: animator controller " + path + ": " + error);
    auto* animator = root.AddComponent<engine::Animator>();
    if (ctrl) animator->SetController(ctrl);
    SkinController::AddToModel(root);
}

class ChatDailyLink : public IChatLinks {
  public:
    void ShowDailyPanel() override {
        if (DailyUIController* daily = DailyUIController::Instance()) daily->ShowDailyUI();
    }
};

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
        if (AppManager* app = AppManager::Instance()) app->ShowToFuLayer(true);
    }
    void HideSpeechBubble() override {
        Role* role = MainRole();
        if (role && Service<IRoleBubble>::Get().AlertShows(*role))
            Service<IRoleBubble>::Get().HideAlert(*role);
    }
};

class ShopFoodLink : public IShopLinks {
  public:
    void FillFoodShop(const SkinDataItem& item, std::function<void()> refreshStock) override {
        if (auto* food = UIManager::GetUI<BuyFoodUI>(UIEnum::BuyFoodUI))
            food->PreSetData(item, std::move(refreshStock));
    }
};

void BindLinks() {
    Service<IAppHost>::Bind(std::make_shared<BridgeAppHost>());
    Service<IAnalytics>::Bind(std::make_shared<WrapperAnalytics>());
    Service<IAppSdks>::Bind(std::make_shared<WrapperSdks>());
    Service<IAppViewFeatures>::Bind(std::make_shared<AppViewLinks>());
    Service<IRoleBubble>::Bind(std::make_shared<AlertRoleBubble>());
    Service<IRoleSurroundings>::Bind(std::make_shared<RoleSurroundingLinks>());
    Service<IMainScreenLinks>::Bind(std::make_shared<MainScreenFeatureLinks>());
    Service<ISkinBackgrounds>::Bind(std::make_shared<BackgroundLinks>());
    RegisterTofu();
    Service<ITofuLinks>::Bind(std::make_shared<TofuMoodLink>());
    Service<IChatLinks>::Bind(std::make_shared<ChatDailyLink>());
    Service<IGoldLinks>::Bind(std::make_shared<GoldFeatureLinks>());
    Service<IShopLinks>::Bind(std::make_shared<ShopFoodLink>());
}

}  // namespace

void RegisterApp() {
    RegisterTemplates();
    RegisterLocalDataSections();
    BindLinks();
}
