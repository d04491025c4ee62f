#pragma once
// The set-wallpaper button and screen, and the web view's close button.
#include "framework/core/base_instance.h"
#include "framework/ui/base_ui.h"
#include "framework/ui/widget_tree.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId SetWallpaper{"SetWallpaper", 6};
}  // namespace UIEnum

/// The set-wallpaper button: shown in app mode while this app is not the wallpaper.
class SetWallpaperManager : public engine::Component, public IWidgetBindings {
  public:
    engine::Handle<engine::Object> setWallpaperBtn;
    /// Opens the system preview for setting this live wallpaper.
    void OnClickSetWallpaperBtn();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void Update() override;
};

class SetWallpaperUI : public BaseUI {
  public:
    SetWallpaperUI() { uiEnum = UIEnum::SetWallpaper; }
    engine::Handle<engine::Object> setWallpaperBtn;
    void OnSetWallpaper();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void Update() override;
};

/// The close button over the web view.
class WebViewManager : public BaseInstance<WebViewManager>, public IWidgetBindings {
  public:
    engine::Handle<engine::Object> CloseCanvas;
    bool isWebViewShown = false;

    void OpenWebView(const std::string& url);
    void OnCloseBtnPressed();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void Update() override;
};

/// Adds these to the widget trees' kinds (the composition root calls it).
void RegisterNavigationWidgets();
