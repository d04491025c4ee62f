#include <filesystem>

#include "framework/screens/game_tools.h"
#include "framework/screens/main_ui.h"
#include "framework/screens/setting_ui.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/layout.h"

namespace {
template <class T>
void Kind(const char* name) {
    WidgetTree::RegisterComponent(name, [](engine::Object& o) { return o.AddComponent<T>(); });
}
}  // namespace

void RegisterFrameworkScreens() {
    Kind<MainUI>("MainUI");
    Kind<TopBarUI>("TopBarUI");
    Kind<SettingUI>("SettingUI");
    Kind<SystemUI>("SystemUI");
    Kind<TipsUI>("TipsUI");
    Kind<PrivacyUI>("PrivacyUI");
    Kind<DebugUI>("DebugUI");
    Kind<BackNorraTips>("BackNorraTips");
    Kind<GameMainUI>("GameMainUI");
    Kind<GameBase>("GameBase");
    Kind<DemoUI>("DemoUI");
    // The main canvas: the top bar, the bottom-right panel, the toast and the
    // device panel, outside the screen manager's canvas so that the panel shows
    // on the wallpaper too.
    engine::TemplateRegistry::Register(
        {"MainCanvas", [](engine::Object& o) {
             const std::string root = o.runtime().contentRoot();
             // A canvas of its own, so its widgets sit on the screen and take touches.
             o.AddComponent<engine::Canvas>();
             WidgetTree::BuildFile(
                 o, (std::filesystem::path(root) / "screens" / "main_canvas.json").string(),
                 "screens/main_canvas.json");
         }});
}
