#pragma once
// The main screen's shop button: it opens or closes the skin shop's screen and
// shows the graphic that says which a tap will do.
#include <functional>
#include <string>

#include "framework/ui/widget_tree.h"
#include "platform/engine/core/object.h"

class SkinBtnSyncTool : public engine::Component, public IWidgetBindings {
  public:
    /// Shown while the shop is open, and while it is closed.
    engine::Handle<engine::Object> skinHide;
    engine::Handle<engine::Object> skinShow;
    bool lastShopOpen = false;

    void OnClickBtn();
    /// Shows the graphic of the shop's state when it changed.
    void UpdateSize();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

    /// Makes the component available to screen trees ("SkinBtnSyncTool").
    static void RegisterComponent();

  protected:
    void Start() override;
    void Update() override { UpdateSize(); }
};
