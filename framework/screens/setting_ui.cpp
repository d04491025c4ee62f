/*
 * Runs the settings screen and the device panel, plus the small handlers of the privacy notice, a
 * debug control and a hint holder. The language choice is one stored integer that doubles as the
 * drop-down index: OnShow displays it, and a change by the user stores it and sends
 * LANGUAGE_CHANGE. Device figures arrive in two ways: battery records are pushed in as JSON
 * through OnHostMessage, while memory, storage and processor shares are polled by a timer in
 * Update. Controls are bound by name, and the code skips those that are absent.
 */
#include "framework/screens/setting_ui.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/app/app_features.h"
#include "framework/app/app_host.h"
#include "framework/app/app_manager.h"
#include "framework/bundles/ab_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "framework/language/language_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/runtime.h"

// The numbers are positions in the drop-down and also the values kept under
// LanguageManager::kPrefKey, so reordering them would change the meaning of choices already
// stored. Plain Chinese counts as simplified (7), and a language without a case gets entry 0.
int SettingUI::LanguageIndexOf(SystemLanguage device) {
    switch (device) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return 7;
        case SystemLanguage::ChineseTraditional:
            return 8;
        case SystemLanguage::Korean:
            return 1;
        case SystemLanguage::Japanese:
            return 2;
        case SystemLanguage::Spanish:
            return 3;
        case SystemLanguage::Portuguese:
            return 4;
        case SystemLanguage::French:
            return 5;
        case SystemLanguage::German:
            return 6;
        case SystemLanguage::Russian:
            return 9;
        default:
            return 0;
    }
}

int SettingUI::CurrentLanguageIndex() {
    // The key is tested first because 0 is a valid choice: a stored 0 on a Korean device gives 0,
    // not 1. The device's entry is not stored here, so it keeps following the device until the
    // user picks one.
    if (DataUtil::HasKey(LanguageManager::kPrefKey))
        return DataUtil::GetInt(LanguageManager::kPrefKey, 0);
    return LanguageIndexOf(DeviceLanguage::Get());
}

void SettingUI::OnShow() {
    // Showing the current entry is no choice of the user's: nothing is stored.
    if (auto* d = languageDropdown.get()) d->SetValueWithoutNotify(CurrentLanguageIndex());
}

void SettingUI::OnClickLanguageValueChanged() {
    auto* d = languageDropdown.get();
    if (!d) return;
    // Stored before the event is sent, so a listener that reads the key finds the new index.
    DataUtil::SetInt(LanguageManager::kPrefKey, d->value());
    EventManager::Send(ListenerType::LANGUAGE_CHANGE);
}

void SettingUI::OnClickHide() {
    Hide();
    Analytics().SendEvent("btn_hide_setting");
}

void SettingUI::OnClickSendMail() {
    AppManager::SendMail(contactMail);
    Analytics().SendEvent("btn_setting_email");
}

void SettingUI::CallGooglePlay() {
    AppManager* am = AppManager::Instance();
    // The fixed id is used only when there is no AppManager instance to supply one.
    AppManager::CallGooglePlay(am ? am->appPackageId : std::string("com.ferrinz.varnel.lwp"));
    Analytics().SendEvent("btn_setting_eval");
}

void SettingUI::OnClickInstaGram() {
    AppManager::OpenUrl(instagramUrl);
    Analytics().SendEvent("btn_setting_ins_game");
}

void SettingUI::OnClickTikTok() {
    AppManager::OpenUrl(tiktokUrl);
    Analytics().SendEvent("btn_setting_tiktok");
}

void SettingUI::OnClickClearWallapper() {
    AppSdks().DestroyBanner();
    AppManager::ClearWallpaper();
    Analytics().SendEvent("btn_setting_clear_wallpaper");
}

void SettingUI::Update() {
    // Asks for the wallpaper state on one frame in thirty, which is about twice a second at 60
    // frames per second. The button may therefore lag behind a change by up to 30 frames.
    if (!isActive() || runtime().time().frameCount % 30 != 0) return;
    if (engine::Object* b = clearWallpaperBtn.get()) {
        bool self = AppManager::IsSelfWallpaper();
        if (b->activeSelf() != self) b->SetActive(self);
    }
}

bool SettingUI::BindField(const std::string& name, engine::Object& o) {
    if (name == "clearWallpaperBtn") {
        clearWallpaperBtn = o.handle();
        return true;
    }
    if (name == "languageDropdown") {
        // Keeps the Dropdown component and not its object, as OnShow and the change handler need
        // its value. The result true says that the name is known, not that a Dropdown was found.
        languageDropdown = engine::Handle<engine::Dropdown>(o.GetComponent<engine::Dropdown>());
        return true;
    }
    return BaseUI::BindField(name, o);
}

std::function<void()> SettingUI::Handler(const std::string& name) {
    if (name == "OnClickLanguageValueChanged")
        return BindHandler<&SettingUI::OnClickLanguageValueChanged>(this);
    if (name == "OnClickHide") return BindHandler<&SettingUI::OnClickHide>(this);
    if (name == "OnClickSendMail") return BindHandler<&SettingUI::OnClickSendMail>(this);
    if (name == "CallGooglePlay") return BindHandler<&SettingUI::CallGooglePlay>(this);
    if (name == "OnClickInstaGram") return BindHandler<&SettingUI::OnClickInstaGram>(this);
    if (name == "OnClickTikTok") return BindHandler<&SettingUI::OnClickTikTok>(this);
    if (name == "OnClickClearWallapper")
        return BindHandler<&SettingUI::OnClickClearWallapper>(this);
    return {};
}

void SystemUI::ReceiveStatus(const std::string& json) {
    // An empty record is ignored without a log line, unlike an unreadable one.
    if (json.empty()) return;
    // The last argument turns exceptions off: malformed text yields a discarded value, tested
    // below. Valid JSON that is no object, such as [1], is rejected there as well.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    engine::JsonErrors errors("battery status");
    if (doc.is_discarded() || !doc.is_object()) {
        MLog::Error("battery status unreadable");
        return;
    }
    const engine::JsonAt root(doc, errors);
    auto temperature = root["temperature"].Get<float>();
    auto charge = root["percent"].Get<int32_t>();
    // The errors are logged after both reads, which are independent: a record with a bad
    // temperature still updates the charge label.
    for (const auto& e : errors.list()) MLog::Error(e);
    if (auto* t = cpuTemperature.get(); t && temperature)
        t->text = "CPU温度" + engine::FloatText(*temperature) + "℃";
    // A label is left as it was when its value is absent. A percent of 80 shows as "电量:80%".
    if (auto* t = percent.get(); t && charge) t->text = "电量:" + std::to_string(*charge) + "%";
}

// Started under the object's name at the time, and stopped under the same one.
void SystemUI::OnEnable() {
    listeningAs_ = gameObject().name();
    AppHost().StartBatteryListener(listeningAs_, kReceiveStatus);
}

void SystemUI::OnDisable() {
    // Uses the name saved by OnEnable, so renaming the object in between does not leave the
    // listener running under the old one.
    AppHost().StopBatteryListener(listeningAs_, kReceiveStatus);
}

bool SystemUI::OnHostMessage(const std::string& method, const std::string& text) {
    // False leaves other methods unclaimed. A battery record counts as handled even when
    // ReceiveStatus could not read it.
    if (method != kReceiveStatus) return false;
    ReceiveStatus(text);
    return true;
}

std::string SystemUI::Figure(float v) {
    // Halves go to the even neighbour (the default rounding mode of nearbyint).
    double r = std::nearbyint(static_cast<double>(v) * 100.0);
    return engine::FloatText(static_cast<float>(r / 100.0));
}

void SystemUI::Update() {
    // The frame that uses up the timer still returns, and the figures are read on the next one.
    // With 0.02 s left and a 0.03 s frame the timer drops to -0.01; the following update sets it
    // back to 1 and polls. The overshoot is not carried over, so the period is slightly more than
    // a second. As the timer starts at 1, the first figures also come after about a second.
    if (refreshTimer > 0) {
        refreshTimer -= runtime().time().deltaTime;
        return;
    }
    refreshTimer = 1;
    IAppHost& host = AppHost();
    // Each host query is made only if its label is bound.
    if (auto* t = memory.get()) t->text = "RAM:" + Figure(host.GetMemoryUsedRate()) + "%";
    if (auto* t = romText.get()) t->text = "ROM:" + Figure(host.GetROMUsedRate()) + "%";
    if (auto* t = cpuUsed.get()) t->text = "CPU:" + Figure(host.GetCpuUsed()) + "%";
}

bool SystemUI::BindField(const std::string& name, engine::Object& o) {
    static const std::pair<const char*, engine::Handle<engine::Text> SystemUI::*> kFields[] = {
        {"cpuTemperature", &SystemUI::cpuTemperature},
        {"percent", &SystemUI::percent},
        {"memory", &SystemUI::memory},
        {"romText", &SystemUI::romText},
        {"cpuUsed", &SystemUI::cpuUsed},
    };
    for (auto& [n, member] : kFields)
        if (name == n) {
            // The table holds Text handles, so the component is taken from the object here, and
            // Update and ReceiveStatus can write to it directly.
            this->*member = engine::Handle<engine::Text>(o.GetComponent<engine::Text>());
            return true;
        }
    return false;
}

void PrivacyUI::OnClickBtn() {
    // Stored before Hide, so code that runs on closing can already read the agreement.
    DataUtil::SetBool("privacy", true);
    Hide();
}

std::function<void()> PrivacyUI::Handler(const std::string& name) {
    if (name == "OnClickBtn") return BindHandler<&PrivacyUI::OnClickBtn>(this);
    return {};
}

// Despite its name it reads no motion sensor here; it is an ordinary named handler, and without an
// ABManager instance it does nothing.
void DebugUI::OnShakePhone() {
    if (ABManager* ab = ABManager::Instance()) ab->LoadVersion();
}

std::function<void()> DebugUI::Handler(const std::string& name) {
    if (name == "OnShakePhone") return BindHandler<&DebugUI::OnShakePhone>(this);
    return {};
}

bool BackNorraTips::BindField(const std::string& name, engine::Object& o) {
    // Accepts this one name and only keeps the handle; showing and hiding the hint is not done by
    // this class.
    if (name != "leaveTips") return false;
    leaveTips = o.handle();
    return true;
}
