#pragma once
// Creates one speech bubble per character on the bubbles' canvas, with a shared
// full-screen close panel under the main-buttons menu.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/base_instance.h"
#include "framework/ui/screen_id.h"
#include "tools/alert/alert_ui.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId AlertUI{"AlertUI", 7};
}  // namespace UIEnum

class Role;

/// A button of the bubble's main-buttons menu: its object name, its place on the
/// menu, and what a press does. The bubble registers its own; a feature that adds
/// one (or gives one its action) registers it, and the menu lists it from then on.
struct AlertMenuButton {
    std::string name;
    engine::Vector2 position;
    std::function<void(AlertUI&)> onPressed;
};

class AlertManager : public BaseInstance<AlertManager> {
  public:
    /// Templates "AlertManager" (in the base layer) and "AlertBubble" (her speech bubble).
    static void RegisterTemplates();
    /// Adds a menu button; a name registered again is replaced in its place.
    static void RegisterMenuButton(AlertMenuButton button);
    static void UnregisterMenuButton(const std::string& name);
    /// The menu's buttons, in registration order.
    static const std::vector<AlertMenuButton>& MenuButtons();
    // Set by the manager's template.
    engine::Object* canvasTrans = nullptr;
    std::string bubbleTemplate = "AlertBubble";
    /// Font size of the bubble's text (the text metric gives half of it per Latin letter).
    static constexpr int kTextFontSize = 40;
    engine::Object* ClosePanel = nullptr;

    /// A new bubble under the canvas, bound to `role` (hidden until its first ShowAlert).
    AlertUI* CreateAlert(Role* role);
    /// The close panel's button: every bubble closes.
    void OnClosePanelClicked();
    /// The bubbles made so far, in creation order.
    std::vector<AlertUI*> bubbles() const;

  protected:
    void OnInit() override;

  private:
    std::vector<engine::Handle<AlertUI>> bubbles_;
};
