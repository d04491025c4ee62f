// The bubble's main-buttons menu lists the buttons registered for it: its own,
// and those features add or give an action of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/model/alert_data.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"
#include "tools/alert/alert_manager.h"

namespace {

const char* kMenu = "AlertManager/AlertCanvas/AlertBubble/MainBtnAlert";

class AlertMenu : public ::testing::Test {
  protected:
    engine::Runtime rt;
    AlertUI* bubble = nullptr;
    // The actions a test registers capture the fixture and append here, so they must not stay
    // registered once the fixture is gone.
    std::vector<std::string> pressed;

    void TearDown() override {
        // The bubble's own weather button again, still last.
        AlertManager::UnregisterMenuButton("PhotoBtn");
        // Registering the templates leaves an entry that already exists as it is, so the test's
        // WeatherBtn has to be removed first for the bubble's own action to come back.
        AlertManager::UnregisterMenuButton("WeatherBtn");
        AlertManager::RegisterTemplates();
    }
    void MakeBubble() {
        auto* manager = rt.Instantiate("AlertManager")->GetComponent<AlertManager>();
        manager->OnCreate();
        bubble = manager->CreateAlert(nullptr);
        ASSERT_NE(bubble, nullptr);
    }
    // Needs MakeBubble first, since it uses `bubble`. The data taken with Get goes back with Put
    // once ShowAlert has returned.
    void ShowMenu() {
        auto data = AlertData::Get();
        data->alertType = AlertType::MainBtns;
        bubble->ShowAlert(*data);
        AlertData::Put(data);
    }
    bool Press(const std::string& button) {
        return engine::UIInput::Tap(rt, std::string(kMenu) + "/" + button);
    }
};

TEST_F(AlertMenu, TheBubblesOwnButtonsComeFirstInTheirRows) {
    MakeBubble();
    engine::Object* menu = rt.Find(kMenu);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    for (engine::Object* child : menu->children()) names.push_back(child->name());
    const std::vector<std::string> own = {
        "ClockBtn",  "NoteBtn",        "ChatBtn",   "GameBtn", "RandomSkinBtn",
        "DanceBtn",  "ChangePaperBtn", "LeaveBtn",  "AdBtn",   "ShopBtn",
        "PravikBtn", "OpenAppBtn",     "WeatherBtn"};
    // Comparing whole vectors checks order and count too: an extra, missing or moved child fails.
    EXPECT_EQ(names, own);
}

TEST_F(AlertMenu, AFeatureAddsAButtonOrGivesOneItsActionWithoutTouchingTheBubble) {
    AlertManager::RegisterMenuButton(
        {"PhotoBtn", {120, -360}, [this](AlertUI&) { pressed.push_back("photo"); }});
    // The name is one of the bubble's own, so this entry takes over that button's action, while
    // PhotoBtn above is a new name and adds a button.
    AlertManager::RegisterMenuButton(
        {"WeatherBtn", {0, -360}, [this](AlertUI&) { pressed.push_back("weather"); }});
    MakeBubble();
    ShowMenu();
    ASSERT_TRUE(Press("PhotoBtn"));
    ShowMenu();
    ASSERT_TRUE(Press("WeatherBtn"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"photo", "weather"}));
    // Registering the bubble's own again keeps the feature's action in its place.
    AlertManager::RegisterTemplates();
    // The bubble's 13 own buttons plus PhotoBtn make 14; a second WeatherBtn entry would make 15.
    EXPECT_EQ(AlertManager::MenuButtons().size(), 14u);
}

}  // namespace
