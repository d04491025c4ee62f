/*
 * Tests the settings screen together with the device panel, the toast and the privacy notice. Most
 * tests run in the started app, where the simulated phone supplies figures and records calls; the
 * language mapping, the rounding and the early toast need no app. Choices are followed from the
 * widget to the stored value and to the texts on screen. Phone values reach the panel by its timed
 * reading or, for the battery, by records that the host delivers on Flush.
 */
#include "framework/screens/setting_ui.h"

#include <gtest/gtest.h>

#include "economy/sdk/ad_manager.h"
#include "framework/data/data_util.h"
#include "framework/language/language_manager.h"
#include "framework/screens/tips_ui.h"
#include "platform/engine/core/log.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "tests/framework/screens/screen_fixture.h"

namespace {
using Strings = std::vector<std::string>;

// The index is the dropdown entry and also the number stored as the choice, so the order of the
// entries must stay fixed. Plain Chinese shares entry 7 with the simplified form, and languages
// without an entry, such as Estonian, fall to 0.
TEST(SettingLanguage, DeviceLanguagesMapToTheirEntryAndOthersToEnglish) {
    const std::pair<SystemLanguage, int> cases[] = {
        {SystemLanguage::Chinese, 7},
        {SystemLanguage::ChineseSimplified, 7},
        {SystemLanguage::ChineseTraditional, 8},
        {SystemLanguage::Korean, 1},
        {SystemLanguage::Japanese, 2},
        {SystemLanguage::Spanish, 3},
        {SystemLanguage::Portuguese, 4},
        {SystemLanguage::French, 5},
        {SystemLanguage::German, 6},
        {SystemLanguage::Russian, 9},
        {SystemLanguage::English, 0},
        {SystemLanguage::Estonian, 0},
        {SystemLanguage::Arabic, 0},
    };
    for (auto [device, index] : cases) {
        SCOPED_TRACE(engine::EnumName(device));
        EXPECT_EQ(SettingUI::LanguageIndexOf(device), index);
    }
}

// 0.125 and 0.375 are exact in binary, so they are true ties: 0.125 lies between 0.12 and 0.13 and
// goes to the even 0.12, while 0.375 goes up to 0.38. Trailing zeros are dropped, so 100 stays
// "100" and 12.5 keeps one decimal.
TEST(SystemFigures, RoundToTwoDecimalsWithHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {45.6789f, "45.68"}, {0.125f, "0.12"}, {0.375f, "0.38"},
        {100, "100"},        {0, "0"},         {12.5f, "12.5"},
    };
    for (auto [v, shown] : cases) EXPECT_EQ(SystemUI::Figure(v), shown) << v;
}

class Settings : public AppScreens {
  protected:
    // Shows the screen, waits for it to be up and looks the dropdown up afresh, so it can be
    // called again after the screen was hidden.
    void Open() {
        UIManager::Instance()->Show(UIEnum::Setting);
        h.Seconds(0.3);
        dropdown =
            Find(std::string(kSetting) + "LanguageDropdown")->GetComponent<engine::Dropdown>();
    }
    // Null until Open has run.
    engine::Dropdown* dropdown = nullptr;
};

TEST_F(Settings, OpeningSelectsTheDeviceLanguageWithoutStoringIt) {
    // Has to be set before Open, since the entry is picked when the screen opens.
    DeviceLanguage::Set(SystemLanguage::German);
    Open();
    EXPECT_EQ(dropdown->value(), 6);
    // The absent key keeps an entry picked for the device apart from one the user chose.
    EXPECT_FALSE(DataUtil::HasKey(LanguageManager::kPrefKey));
    // The device language is static and would otherwise carry over into later tests.
    DeviceLanguage::Set(SystemLanguage::English);
}

TEST_F(Settings, ChoosingALanguageStoresItAndEveryShownTextChanges) {
    Open();
    const std::string title = std::string(kSetting) + "Title";
    const std::string setting = std::string(kCanvas) + "TopBar/SettingBtn/Label";
    const std::string english = TextAt(title);
    // Cleared just before the choice, so the single LANGUAGE_CHANGE counted below belongs to it.
    h.events.clear();
    dropdown->Choose(5);  // French
    EXPECT_EQ(DataUtil::GetInt(LanguageManager::kPrefKey, -1), 5);
    EXPECT_EQ(h.CountOf("ListenerType.LANGUAGE_CHANGE()"), 1);
    auto* lm = LanguageManager::Instance();
    EXPECT_EQ(TextAt(title), lm->GetLanguage(LanguageEnum::SettingTitle));
    // The equality above would also hold if neither the text nor the table had left English; this
    // rules that out.
    EXPECT_NE(TextAt(title), english);
    // This label and the next lie outside the settings screen and must follow the change as well,
    // with no frame run in between.
    EXPECT_EQ(TextAt(setting), lm->GetLanguage(LanguageEnum::Seetting));
    EXPECT_EQ(TextAt(std::string(kMain) + "DanceRoomBtn/Label"),
              lm->GetLanguage(LanguageEnum::DanceRoom));
    // Reopened, the stored choice is selected.
    UIManager::Instance()->Hide(UIEnum::Setting);
    h.Seconds(0.3);
    Open();
    EXPECT_EQ(dropdown->value(), 5);
}

TEST_F(Settings, EachButtonCallsTheHostAndReports) {
    Open();
    struct Case {
        const char* button;
        const char* javaMethod;
        const char* event;
    };
    const Case cases[] = {
        {"MailBtn", "sendMail", "btn_setting_email"},
        {"RateBtn", "callGooglePlay", "btn_setting_eval"},
        {"InstagramBtn", "openUrl", "btn_setting_ins_game"},
        {"TikTokBtn", "openUrl", "btn_setting_tiktok"},
    };
    NewEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Two rows use openUrl, so a fixed count of one would fail on the second; each row checks
        // the increase instead.
        const int before = Calls(c.javaMethod);
        EXPECT_TRUE(Press(std::string(kSetting) + c.button));
        EXPECT_EQ(Calls(c.javaMethod), before + 1);
        EXPECT_EQ(NewEvents(), Strings{c.event});
    }
    EXPECT_TRUE(Press(std::string(kSetting) + "CloseBtn"));
    // Closing reports the hidden screen first and the button second.
    EXPECT_EQ(NewEvents(), (Strings{"ui_hide Setting", "btn_hide_setting"}));
    h.Seconds(0.3);
    EXPECT_FALSE(UIManager::isActive(UIEnum::Setting));
}

TEST_F(Settings, TheClearButtonShowsWhileThisIsTheWallpaperAndClearsIt) {
    host->SetReactions(true);
    host->SetWallpaperSet(true);
    // The ads started: the banner is made and shown while this is the wallpaper.
    AdManager::InitAd();
    h.Frames(2);
    sdk::Ads::Simulated()->Ready(sdk::AdUnit::Banner);
    h.Frames(2);
    Open();
    h.Frames(31);
    ASSERT_TRUE(sdk::Ads::Simulated()->state(sdk::AdUnit::Banner).created);
    const std::string clear = std::string(kSetting) + "ClearWallpaperBtn";
    ASSERT_TRUE(Shown(clear));
    NewEvents();
    EXPECT_TRUE(Press(clear));
    EXPECT_EQ(Calls("clearLiveWallpaper"), 1);
    EXPECT_FALSE(sdk::Ads::Simulated()->state(sdk::AdUnit::Banner).created) << "the banner goes";
    EXPECT_EQ(NewEvents(), Strings{"btn_setting_clear_wallpaper"});
    // The button is checked again only after the host's pending work is delivered and 31 frames
    // have run; the banner, by contrast, is gone right after the tap.
    host->Flush();
    h.Frames(31);
    EXPECT_FALSE(Shown(clear));
}

TEST_F(Settings, TheDevicePanelShowsThePhonesFiguresOnceASecond) {
    host->SetMemoryUsedRate(45.6789f);
    host->SetRomUsedRate(33.25f);
    host->SetCpuUsed(0.125f);
    // Slightly over one second, so one refresh of the panel is sure to have happened. The settings
    // screen is not opened: the panel sits on the main canvas.
    h.Seconds(1.1);
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/Memory"), "RAM:45.68%");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/Rom"), "ROM:33.25%");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/Cpu"), "CPU:0.12%");
    host->SetCpuUsed(50);
    h.Seconds(1.1);
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/Cpu"), "CPU:50%");
}

TEST_F(Settings, TheBatteryRecordFillsTemperatureAndCharge) {
    auto* system = SystemUI::Instance();
    ASSERT_NE(system, nullptr);
    // The phone's record at registration (25 degrees, full) is shown first.
    host->Flush();
    h.Frames(1);
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/Percent"), "电量:100%");
    // An empty record is ignored and the last figures stay.
    system->ReceiveStatus("");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/Percent"), "电量:100%");
    // Fields the panel does not show, such as voltage, do no harm to the others.
    system->ReceiveStatus(R"({"temperature": 31.5, "percent": 87, "voltage": 4100})");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/CpuTemperature"), "CPU温度31.5℃");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/Percent"), "电量:87%");
    // Unreadable or mistyped records change nothing.
    system->ReceiveStatus("{not json");
    // Each field is read by itself: the temperature is text and is skipped, so 31.5 stays, while
    // the valid percent of 12 is still taken.
    system->ReceiveStatus(R"({"temperature": "hot", "percent": 12})");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/CpuTemperature"), "CPU温度31.5℃");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "System/Percent"), "电量:12%");
}

TEST_F(Settings, TheDevicePanelListensToTheBatteryWhileEnabled) {
    auto* system = SystemUI::Instance();
    ASSERT_NE(system, nullptr);
    // The host addresses the panel by object name and method name, so this name must match in
    // registration and removal.
    const std::string name = system->gameObject().name();
    using Receivers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(host->BatteryReceivers(), (Receivers{{name, "ReceiveStatus"}}));
    auto starts = host->CallsTo("startListen");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].className, host::kBatteryListenerClass);
    EXPECT_EQ(host::Describe(starts[0].args), host::Describe({name, std::string("ReceiveStatus")}));

    const std::string temperature = std::string(kCanvas) + "System/CpuTemperature";
    const std::string charge = std::string(kCanvas) + "System/Percent";
    // This changes only the phone; Flush hands the record to the panel, and the frame lets it
    // show.
    host->SetBattery(31.5f, 87);
    host->Flush();
    h.Frames(1);
    EXPECT_EQ(TextAt(temperature), "CPU温度31.5℃");
    EXPECT_EQ(TextAt(charge), "电量:87%");

    // Disabled: the listener is stopped and a change shows nowhere.
    system->SetEnabled(false);
    EXPECT_TRUE(host->BatteryReceivers().empty());
    ASSERT_EQ(host->CountOf("stopListen"), 1);
    // Stopping passes the same name and method as starting did.
    EXPECT_EQ(host::Describe(host->CallsTo("stopListen")[0].args),
              host::Describe({name, std::string("ReceiveStatus")}));
    host->SetBattery(40, 10);
    host->Flush();
    h.Frames(2);
    // The last charge received stays on screen; disabling does not blank it.
    EXPECT_EQ(TextAt(charge), "电量:87%");

    // Enabled again, it is sent the record of now.
    system->SetEnabled(true);
    host->Flush();
    h.Frames(1);
    EXPECT_EQ(TextAt(temperature), "CPU温度40℃");
    EXPECT_EQ(TextAt(charge), "电量:10%");
    // One start from the app's start-up and one from enabling the panel again.
    EXPECT_EQ(host->CountOf("startListen"), 2);
}

TEST_F(Settings, TheToastShowsItsTextUntilItsAnimationEnds) {
    const std::string bg = std::string(kCanvas) + "Tips/Bg";
    TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    EXPECT_TRUE(Shown(bg));
    EXPECT_EQ(TextAt(bg + "/Text"),
              LanguageManager::Instance()->GetLanguage(LanguageEnum::DontHaveAd));
    // Still up after 1.5 seconds and gone after 2.5, so the animation ends somewhere between the
    // two.
    h.Seconds(1.5);
    EXPECT_TRUE(Shown(bg));
    h.Seconds(1);
    EXPECT_FALSE(Shown(bg));
    TipsUI::ShowTips("again");
    // Hiding takes effect at once, without waiting for the animation.
    TipsUI::HideTips();
    EXPECT_FALSE(Shown(bg));
}

// Only a bare runtime exists, with no toast in it. Both forms of ShowTips and HideTips must cope
// with that, and the text must not be kept for later.
TEST(Toast, ARequestBeforeTheToastExistsIsDropped) {
    engine::Runtime rt;
    TipsUI::ShowTips("early");
    TipsUI::ShowTips(LanguageEnum::OK);
    TipsUI::HideTips();
    EXPECT_TRUE(TipsUI::shown().empty());
}

TEST_F(Settings, ThePrivacyNoticeStoresTheAgreement) {
    UIManager::Instance()->Show(UIEnum::PrivacyUI);
    h.Seconds(0.3);
    EXPECT_TRUE(Press("AppLayer/UIManager/Canvas/PrivacyUI/root/OkBtn"));
    // The fallback is false, so true can come only from the value the button stored.
    EXPECT_TRUE(DataUtil::GetBool("privacy", false));
    h.Seconds(0.3);
    EXPECT_FALSE(UIManager::isActive(UIEnum::PrivacyUI));
}

}  // namespace
