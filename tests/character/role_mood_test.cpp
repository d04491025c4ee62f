/*
 * Checks how the role's mood and energy change, both by direct calls and by the time passed since
 * a stored timestamp. The timing tests write a timestamp set back from the fixture's clock, fetch,
 * then compare the value and the stored text.
 */
#include <gtest/gtest.h>

#include "framework/core/event_ids.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "tests/character/role_fixture.h"

namespace {

class RoleMood : public RoleFixture {
  protected:
    RoleMood() {
        engine::Object* obj = rt.Instantiate("LocalDataManager");
        data = obj->GetComponent<LocalDataManager>();
        // A constructor cannot hold a fatal gtest assertion, so a null pointer is left for the
        // ASSERT_TRUE that opens each test.
        if (data) data->OnCreate();
    }
    LocalDataManager* data = nullptr;
};

TEST_F(RoleMood, ChangesGoThroughTheRecordAndAreAnnounced) {
    ASSERT_TRUE(data);
    role->SetmoodValue(70);
    EXPECT_EQ(role->Moodvalue(), 70);
    role->ChangemoodValue(-5);
    EXPECT_EQ(role->Moodvalue(), 65);
    EXPECT_EQ(CountSent("ListenerType.MoodValueChanged"), 2);
    int energy = role->Energyvalue();
    role->ChangeenergyValue(true, -3);
    EXPECT_EQ(role->Energyvalue(), energy - 3);
    EXPECT_TRUE(Sent("ListenerType.EnergyValueChanged(True, -3)"));
}

TEST_F(RoleMood, FatchEnergyTakesOnePointPerTwoWholeMinutes) {
    ASSERT_TRUE(data);
    struct Case {
        double minutes;
        int drop;
        bool stores;
    };
    // 3.5 minutes hold one whole pair, so one point goes. At 1.9 nothing is stored, so the part
    // already waited still counts next time. A timestamp two minutes ahead costs nothing but is
    // replaced.
    for (Case c :
         {Case{3.5, 1, true}, Case{1.9, 0, false}, Case{4.0, 2, true}, Case{-2, 0, true}}) {
        SCOPED_TRACE(c.minutes);
        std::string then = clock->LocalNow().AddMinutes(-c.minutes).ToText();
        DataUtil::SetString(Role::kLastChangeEnergyTime, then);
        int before = role->Energyvalue();
        role->FatchEnergy();
        EXPECT_EQ(role->Energyvalue(), before - c.drop);
        EXPECT_EQ(DataUtil::GetString(Role::kLastChangeEnergyTime, "") != then, c.stores);
    }
}

TEST_F(RoleMood, FatchMoodTakesOnePointPerWholeMinuteAndReadsBadTextAsMissing) {
    ASSERT_TRUE(data);
    role->SetmoodValue(50);
    // 3.2 minutes count as 3: 50 - 3 = 47.
    DataUtil::SetString(Role::kLastChangeMoodTime, clock->LocalNow().AddMinutes(-3.2).ToText());
    role->FatchMood();
    EXPECT_EQ(role->Moodvalue(), 47);
    DataUtil::SetString(Role::kLastChangeMoodTime, "yesterday-ish");
    role->FatchMood();
    EXPECT_EQ(role->Moodvalue(), 47);
    EXPECT_EQ(DataUtil::GetString(Role::kLastChangeMoodTime, ""), clock->LocalNow().ToText());
}

}  // namespace
