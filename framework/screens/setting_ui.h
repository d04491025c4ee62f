#pragma once
// The settings screen (language, contact, rating, social pages, clearing the
// wallpaper), the device panel with the phone's figures, the privacy notice and
// two small debug and placeholder scripts.
#include <string>

#include "framework/app/app_host.h"
#include "framework/core/base_instance.h"
#include "framework/language/language_device.h"
#include "framework/ui/base_ui.h"
#include "framework/ui/widget_tree.h"
#include "platform/engine/ui/widgets.h"

class SettingUI : public BaseUI {
  public:
    SettingUI() { uiEnum = UIEnum::Setting; }

    engine::Handle<engine::Object> clearWallpaperBtn;
    /// The ten languages, in the order of the stored language index.
    engine::Handle<engine::Dropdown> languageDropdown;

    // Settings of the maker's contact and pages.
    std::string contactMail = "support@ferrinz.com";
    std::string instagramUrl = "https://www.instagram.com/ferrinz.games";
    std::string tiktokUrl = "https://www.tiktok.com/@ferrinz.games";

    /// The drop-down entry of a device language (when no choice is stored).
    static int LanguageIndexOf(SystemLanguage device);
    /// The entry of the current language: the stored choice, else the device's.
    static int CurrentLanguageIndex();

    void OnClickLanguageValueChanged();
    void OnClickHide();
    void OnClickSendMail();
    void CallGooglePlay();
    void OnClickInstaGram();
    void OnClickTikTok();
    void OnClickClearWallapper();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void OnShow() override;
    void Update() override;
};

/// The device panel: battery, memory, storage and processor figures. While enabled
/// it listens to the battery listener, which sends its records to this object's
/// `ReceiveStatus` by name.
class SystemUI : public BaseInstance<SystemUI>,
                 public IWidgetBindings,
                 public IHostMessageReceiver {
  public:
    static constexpr const char* kReceiveStatus = "ReceiveStatus";

    engine::Handle<engine::Text> cpuTemperature, percent, memory, romText, cpuUsed;
    float refreshTimer = 1;

    /// A battery record from the battery listener ("temperature", "percent").
    void ReceiveStatus(const std::string& json);
    /// A share in percent rounded to two decimals, halves to even, as shown.
    static std::string Figure(float v);

    bool BindField(const std::string& name, engine::Object& o) override;
    bool OnHostMessage(const std::string& method, const std::string& text) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    std::string listeningAs_;  // the object name the listener was started with
};

/// The privacy notice (nothing opens it in this build).
class PrivacyUI : public BaseUI {
  public:
    PrivacyUI() { uiEnum = UIEnum::PrivacyUI; }
    /// Stores the user's agreement and closes.
    void OnClickBtn();
    std::function<void()> Handler(const std::string& name) override;
};

/// A debug control: reloads the bundle version list.
class DebugUI : public engine::Component, public IWidgetBindings {
  public:
    void OnShakePhone();
    std::function<void()> Handler(const std::string& name) override;
};

/// A placeholder that holds the away hint; it does nothing.
class BackNorraTips : public engine::Component, public IWidgetBindings {
  public:
    engine::Handle<engine::Object> leaveTips;
    bool BindField(const std::string& name, engine::Object& o) override;
};
