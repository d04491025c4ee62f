#include "app/app_registration.h"

#include <memory>

#include "app/app_links.h"
#include "character/role_manager.h"
#include "character/role_template.h"
#include "economy/dressing/skin_controller.h"
#include "economy/sdk/sdk_services.h"
#include "economy/skins/skin_manager.h"
#include "framework/bundles/ab_manager.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_manager.h"
#include "framework/ui/loading_ui.h"
#include "framework/ui/ui_manager.h"
#include "tools/alert/alert_manager.h"
#include "tools/alert/alert_role_bubble.h"
#include "tools/chat/ai_talk_ui.h"
#include "tools/chat/chat_manager.h"
#include "tools/chat/chat_screens.h"
#include "tools/clock/clock_datas.h"
#include "tools/notes/node_datas.h"
#include "wallpaper/bridge/bridge_app_host.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

namespace {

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
        [](engine::Object& root) -> IRoleDresser* { return root.AddComponent<SkinController>(); });
    // Her speech bubble.
    AlertManager::RegisterTemplates();
    // The chat and its servers.
    ChatManager::RegisterTemplates();
    AiTalkUI::RegisterScreens();
    RegisterChatScreens();
}

// The record reads the notes, then the alarms.
void RegisterLocalDataSections() {
    LocalDataManager::RegisterSection("nodeDatas", [] { return std::make_unique<NodeDatas>(); });
    LocalDataManager::RegisterSection("clockDatas", [] { return std::make_unique<ClockDatas>(); });
}

void BindLinks() {
    Service<IAppHost>::Bind(std::make_shared<BridgeAppHost>());
    Service<IAnalytics>::Bind(std::make_shared<WrapperAnalytics>());
    Service<IAppSdks>::Bind(std::make_shared<WrapperSdks>());
    Service<IAppViewFeatures>::Bind(std::make_shared<AppViewLinks>());
    Service<IRoleBubble>::Bind(std::make_shared<AlertRoleBubble>());
    Service<IRoleSurroundings>::Bind(std::make_shared<RoleSurroundingLinks>());
}

}  // namespace

void RegisterApp() {
    RegisterTemplates();
    RegisterLocalDataSections();
    BindLinks();
}
