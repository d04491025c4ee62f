/*
 * Declares the framework's four screen ids, then has its managers, screens and tutorial overlay
 * register their templates in turn. LocalDataManager must stay ahead of the language and UI
 * managers, since the managers after it read its record.
 */
#include "framework/framework_registration.h"

#include "framework/bundles/ab_manager.h"
#include "framework/data/local_data_manager.h"
#include "framework/guide/guide_manager.h"
#include "framework/language/language_manager.h"
#include "framework/screens/main_ui.h"
#include "framework/ui/loading_ui.h"
#include "framework/ui/ui_enum.h"
#include "framework/ui/ui_manager.h"

void RegisterFramework() {
    ScreenIds::Declare({UIEnum::Main, UIEnum::Setting, UIEnum::Guide, UIEnum::PrivacyUI});
    ABManager::RegisterTemplates();
    LoadingUI::RegisterTemplates();
    LocalDataManager::RegisterTemplates();
    LanguageManager::RegisterTemplates();
    UIManager::RegisterTemplates();
    RegisterFrameworkScreens();
    GuideUI::RegisterTemplates();
}
