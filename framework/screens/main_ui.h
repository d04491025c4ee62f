#pragma once
// The main screen around the character in the app view, and the top bar with the
// settings, music and gold-wheel buttons. Every handler is bound to a control of
// the screen's widget tree (content/screens/MainUI.json, main_canvas.json).
#include <string>

#include "framework/ui/base_ui.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/core/object.h"

class MainUI : public BaseUI {
  public:
    static constexpr float kTofuGuideSeconds = 3;

    MainUI() { uiEnum = UIEnum::Main; }

    engine::Handle<engine::Object> noteRoot, bgmNotice, gold, tofuPlayBtn, danceRoomBtn, tofuGuide,
        clearWallpaperBtn;
    float tofuGuideTime = 0;
    /// Where flying gold coins aim.
    engine::Handle<engine::Object> addGoldTarget;
    engine::Handle<engine::Object> ChatBtn, leaveTips;

    /// The maker's other game: its package id and install link (settings).
    std::string ombrastelPackageId = "com.ferrinz.ombrastel";
    std::string ombrastelInstallUrl =
        "https://play.google.com/store/apps/details?id=com.ferrinz.ombrastel";

    void OnClickNodeBtn();
    void OnClickOmbrastel();
    void OnClickTofuBtn();
    void OnClickDanceRoomBtnPressed();
    void OnClickGoldBtn();
    void OnClickChatBtn();
    void OnClickClearWallpaper();
    /// Shows the mini-game pointer for 3 s.
    void OnGuide();
    /// Calls the character back when she has left.
    void OnBackBtnPressed();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnShakeLeaveComplete();
    void OnShakeEnter();
    bool subscribed_ = false;
};

/// The top bar: its settings and music buttons show in app mode only.
class TopBarUI : public engine::Component, public IWidgetBindings {
  public:
    engine::Handle<engine::Object> SettingBtn, MusicBtn, SpinBtn;

    void OnClickSettingBtn();
    void OnClickSpinBtn();
    /// The music button: reports and flips the sound switch.
    void OnClickMusic();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void Update() override;
};

/// Adds the framework's screens and widgets to the widget trees' kinds and the
/// main canvas's template (the composition root calls it).
void RegisterFrameworkScreens();
