/*
 * Supplies three components whose Update methods derive the visibility of a button or canvas from
 * the app's state. The factories at the end tie each one to a kind name; BindField then takes
 * objects and Handler gives out click functions, both matched by exact strings. A string changed
 * here must change wherever the widgets are described too.
 */
#include "wallpaper/navigation/set_wallpaper_ui.h"

#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "platform/engine/core/runtime.h"

namespace {
void SetActiveIf(engine::Object* o, bool on) {
    // Compares first, so SetActive runs only on a real change although Update asks again and
    // again. Null is skipped.
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void SetWallpaperManager::OnClickSetWallpaperBtn() {
    Analytics().SendEvent("btn_set_wallpaper");
    // The event above is sent even when there is no app manager to act on the click.
    if (AppManager* am = AppManager::Instance()) am->SetWallpaper();
}

void SetWallpaperManager::Update() {
    // Looks only at every 30th frame, so the button can lag a change by about half a second at 60
    // frames per second.
    if (runtime().time().frameCount % 30 != 0) return;
    SetActiveIf(setWallpaperBtn.get(),
                !AppManager::isWallpaper() && !AppManager::IsSelfWallpaper());
}

bool SetWallpaperManager::BindField(const std::string& name, engine::Object& o) {
    if (name != "setWallpaperBtn") return false;
    setWallpaperBtn = o.handle();
    return true;
}

std::function<void()> SetWallpaperManager::Handler(const std::string& name) {
    if (name == "OnClickSetWallpaperBtn")
        return BindHandler<&SetWallpaperManager::OnClickSetWallpaperBtn>(this);
    // An empty function marks a name that is not handled here.
    return {};
}

void SetWallpaperUI::OnSetWallpaper() {
    Hide();
}

void SetWallpaperUI::Update() {
    if (!isActive()) return;
    // Unlike SetWallpaperManager, this checks on each frame while the screen is active and does
    // not ask about the mode.
    SetActiveIf(setWallpaperBtn.get(), !AppManager::IsSelfWallpaper());
}

bool SetWallpaperUI::BindField(const std::string& name, engine::Object& o) {
    if (name == "setWallpaperBtn") {
        setWallpaperBtn = o.handle();
        return true;
    }
    // Other names go on to the base class, so its own bindings keep working.
    return BaseUI::BindField(name, o);
}

std::function<void()> SetWallpaperUI::Handler(const std::string& name) {
    if (name == "OnSetWallpaper") return BindHandler<&SetWallpaperUI::OnSetWallpaper>(this);
    return {};
}

void WebViewManager::OpenWebView(const std::string& /*url*/) {
    // The page itself is opened by the app manager; this only shows the close button.
    isWebViewShown = true;
}

void WebViewManager::OnCloseBtnPressed() {
    isWebViewShown = false;
}

void WebViewManager::Update() {
    if (!AppManager::IsInit()) return;
    // The flag alone is not enough: in wallpaper mode the canvas is hidden, and it returns with
    // app mode if the flag is still set.
    SetActiveIf(CloseCanvas.get(), isWebViewShown && !AppManager::isWallpaper());
}

bool WebViewManager::BindField(const std::string& name, engine::Object& o) {
    if (name != "CloseCanvas") return false;
    CloseCanvas = o.handle();
    return true;
}

std::function<void()> WebViewManager::Handler(const std::string& name) {
    if (name == "OnCloseBtnPressed") return BindHandler<&WebViewManager::OnCloseBtnPressed>(this);
    return {};
}

void RegisterNavigationWidgets() {
    WidgetTree::RegisterComponent("SetWallpaperManager", [](engine::Object& o) {
        return o.AddComponent<SetWallpaperManager>();
    });
    WidgetTree::RegisterComponent(
        "SetWallpaperUI", [](engine::Object& o) { return o.AddComponent<SetWallpaperUI>(); });
    WidgetTree::RegisterComponent(
        "WebViewManager", [](engine::Object& o) { return o.AddComponent<WebViewManager>(); });
}
