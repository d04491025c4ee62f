/*
 * Checks how the mood and energy displays of the main screen follow the stored values. ValueLevel
 * sorts a value into one of three levels, and the level shows up as the number at the end of the
 * heart and food sprite names. The fixture looks widgets up by their path below kMain. Mood is
 * changed through the role, while energy is stored first and then announced with an event that
 * makes the widget redraw.
 */
#include "character/mood_value_items.h"

#include <gtest/gtest.h>

#include "character/role.h"
#include "character/role_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/local_data_manager.h"
#include "tests/framework/screens/screen_fixture.h"

namespace {

// Level 0 starts at 50 and level 1 at 20; anything lower is level 2. Values outside 0 to 100 are
// accepted too: -5 gives 2 and 150 gives 0.
TEST(ValueLevels, FollowTheThresholds) {
    const std::pair<int, int> cases[] = {{100, 0}, {50, 0}, {49, 1}, {20, 1},
                                         {19, 2},  {0, 2},  {-5, 2}, {150, 0}};
    for (auto [v, level] : cases) EXPECT_EQ(ValueLevel(v), level) << v;
}

// Both helpers take a path relative to kMain, which must lead to an object with an Image.
class ValueWidgets : public AppScreens {
  protected:
    std::string Sprite(const std::string& path) {
        return Find(std::string(kMain) + path)->GetComponent<engine::Image>()->spriteName;
    }
    engine::Image* Img(const std::string& path) {
        return Find(std::string(kMain) + path)->GetComponent<engine::Image>();
    }
};

TEST_F(ValueWidgets, TheMoodWidgetFollowsTheRecord) {
    struct Case {
        int mood;
        const char* text;
        const char* heart;
        float fill;
        float fgHeight;
    };
    // The height is the fill times 101, so 50 gives 0.5 and 50.5. Fill and height stop at 1 and
    // 101, but the text still shows the real number, 150.
    const Case cases[] = {
        {50, "50", "mood_heart_0", 0.5f, 50.5f},
        {19, "19", "mood_heart_2", 0.19f, 0.19f * 101},
        {20, "20", "mood_heart_1", 0.2f, 0.2f * 101},
        {150, "150", "mood_heart_0", 1, 101},  // the mini-game can set more than 100
    };
    Role* role = RoleManager::Instance()->mainRole();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mood);
        role->SetmoodValue(c.mood);
        EXPECT_EQ(TextAt(std::string(kMain) + "MoodValue/Value"), c.text);
        EXPECT_EQ(Sprite("MoodValue/Heart"), c.heart);
        EXPECT_NEAR(Img("MoodValue/Filled")->fillAmount, c.fill, 1e-5);
        auto size = Img("MoodValue/FG")->rectTransform().sizeDelta();
        EXPECT_FLOAT_EQ(size.x, 80);
        EXPECT_NEAR(size.y, c.fgHeight, 1e-3);
    }
}

TEST_F(ValueWidgets, AnEnergyGainRisesAndFadesWhileAPlainChangeOnlyRedraws) {
    LocalDataManager::Instance()->SetEnergy(15);
    // The event carries only a gain flag and an amount, so the new total has to be stored before
    // it is sent.
    EventManager::Send<bool, int>(ListenerType::EnergyValueChanged, false, 0);
    EXPECT_EQ(TextAt(std::string(kMain) + "EnergyValue/Value"), "15%");
    EXPECT_EQ(Sprite("EnergyValue/Food"), "energy_food_2");
    EXPECT_EQ(TextAt(std::string(kMain) + "EnergyValue/AddNum"), "");

    LocalDataManager::Instance()->SetEnergy(25);
    EventManager::Send<bool, int>(ListenerType::EnergyValueChanged, true, 10);
    engine::Object* add = Find(std::string(kMain) + "EnergyValue/AddNum");
    auto* text = add->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "+10");
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_EQ(add->GetComponent<engine::RectTransform>()->anchoredPosition().y, -300);
    // The rise is measured from here: 150 units up after the first 1.05 seconds with the text
    // still mostly opaque, then faded out after the second.
    const float y0 = add->transform().position().y;
    h.Seconds(1.05);
    EXPECT_NEAR(add->transform().position().y, y0 + 150, 1e-2);
    EXPECT_GT(text->color.a, 0.5f);
    h.Seconds(1.05);
    EXPECT_NEAR(text->color.a, 0, 1e-4);
    EXPECT_EQ(Sprite("EnergyValue/Food"), "energy_food_1");
}

TEST_F(ValueWidgets, TheMoodButtonWaitsWhileSheEatsOrSpins) {
    Role* role = RoleManager::Instance()->mainRole();
    role->ChangeState(RoleState::Round);
    // Drains the events the state change may have sent, so the next call reports only what the
    // press causes.
    NewEvents();
    // The press itself succeeds even while she spins; what is held back is the event and the start
    // of the game.
    EXPECT_TRUE(Press(std::string(kMain) + "MoodValue/TofuBtn"));
    EXPECT_TRUE(NewEvents().empty());
    EXPECT_FALSE(AppManager::isInTofuGame);
    role->ChangeState(RoleState::Idle);
    EXPECT_TRUE(Press(std::string(kMain) + "MoodValue/TofuBtn"));
    EXPECT_EQ(NewEvents(), std::vector<std::string>{"btn_show_tofu_game"});
    EXPECT_TRUE(AppManager::isInTofuGame);
}

}  // namespace
