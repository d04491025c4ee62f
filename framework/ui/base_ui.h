#pragma once
// Base of every screen the screen manager opens and closes by its screen id.
// A screen is a registered template whose root carries one BaseUI subclass; its
// `root` child is what the open and close animation scales.
//
//   class SettingUI : public BaseUI {
//     protected:
//       void OnInit() override { ... }          // once, at registration
//       void OnShow() override { ... }          // after the open animation
//       void OnHide() override { ... }          // after the screen became inactive
//       void InitData(int v) override { ... }   // UIManager::Show(UIEnum::Setting, 3)
//   };
//   static ScreenTemplateRegistrar kSetting("SettingUI", [](engine::Object& o) { ... });
#include <memory>
#include <string>

#include "framework/ui/ui_enum.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/object.h"

/// Marker of records handed to a screen (alarms, notes).
class IBaseData {
  public:
    virtual ~IBaseData() = default;
};
using IBaseDataPtr = std::shared_ptr<IBaseData>;

class BaseUI : public engine::Component, public IWidgetBindings {
  public:
    static constexpr float kTweenSeconds = 0.2f;
    static constexpr float kOpenStartScale = 0.1f;

    BaseUI() = default;
    ScreenId uiEnum = UIEnum::Main;
    /// The child the open and close animation scales.
    engine::Handle<engine::Object> root;
    bool isInit = false;
    /// Open and close with the scale animation (a screen may switch it off in OnInit).
    bool UITween = true;
    /// The running open or close animation, or none.
    engine::Tween showHideTween;

    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnInit() {}
    virtual void InitData(int) {}
    virtual void InitData(bool) {}
    virtual void InitData(float) {}
    virtual void InitData(const std::string&) {}
    virtual void InitData(const IBaseDataPtr&) {}
    /// Activates, then scales `root` from 0.1 to 1 (or at once without UITween);
    /// TweenShow runs at the end.
    virtual void SyncShow();
    /// OnInit if not yet run, then OnShow.
    virtual void TweenShow();
    /// Scales `root` to 0 (or at once without UITween); TweenHide runs at the end.
    virtual void SyncHide();
    /// Deactivates, then OnHide.
    virtual void TweenHide();
    /// True while the screen's own object is active (also while it closes).
    virtual bool isActive() const;
    /// What the back key does when its rule picks this screen: close it. Screens
    /// with a more careful close (the gold wheel) override this.
    virtual void OnBackKey();
    /// A widget tree hands the screen its `root`.
    bool BindField(const std::string& name, engine::Object& o) override;

    /// UIManager::Show / Hide with this screen's own value.
    void Show();
    void Hide();
    void SyncData(int v) { InitData(v); }
    void SyncData(bool v) { InitData(v); }
    void SyncData(float v) { InitData(v); }
    void SyncData(const std::string& v) { InitData(v); }
    void SyncData(const char* v) { InitData(std::string(v ? v : "")); }
    void SyncData(const IBaseDataPtr& v) { InitData(v); }
    /// Activates the object, runs OnInit once, deactivates it.
    void RegisterBaseUI();

  private:
    void KillTween();
    engine::Object& ScaledRoot();
};
