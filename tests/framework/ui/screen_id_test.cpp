#include "framework/ui/screen_id.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "economy/shop/skin_shop_ui.h"
#include "framework/ui/ui_enum.h"
#include "framework/ui/ui_manager.h"
#include "tests/framework/screens/screen_fixture.h"

namespace {

TEST(ScreenIds, ADeclarationThatSharesANameOrAPlaceIsRefused) {
    const size_t before = ScreenIds::All().size();
    // The same id again is fine (the app registers once per run).
    EXPECT_NO_THROW(ScreenIds::Declare({UIEnum::Shop, UIEnum::Setting}));
    // A second feature's screen of the same name, or at a place another holds, or
    // a reference by name declared as if it were the screen: refused, nothing added.
    EXPECT_THROW(ScreenIds::Declare({ScreenId("Shop", 90)}), std::logic_error);
    EXPECT_THROW(ScreenIds::Declare({ScreenId("AnotherShop", UIEnum::Shop.order())}),
                 std::logic_error);
    EXPECT_THROW(ScreenIds::Declare({ScreenId::Named("Unplaced")}), std::logic_error);
    EXPECT_THROW(ScreenIds::Declare({ScreenId("FirstNew", 90), ScreenId("SecondNew", 90)}),
                 std::logic_error);
    EXPECT_EQ(ScreenIds::All().size(), before);
    EXPECT_FALSE(ScreenIds::Find("AnotherShop"));
    EXPECT_FALSE(ScreenIds::Find("Unplaced"));
    EXPECT_FALSE(ScreenIds::Find("FirstNew"));
}

TEST(ScreenIds, AReferenceByNameIsTheDeclaredScreen) {
    EXPECT_EQ(ScreenId::Named("Shop"), UIEnum::Shop);
    EXPECT_EQ(ScreenIds::Resolve(ScreenId::Named("Shop")).order(), UIEnum::Shop.order());
    EXPECT_FALSE(ScreenIds::Resolve(ScreenId::Named("NoSuchScreen")).placed());
    ASSERT_TRUE(ScreenIds::Find("Setting"));
    EXPECT_EQ(ScreenIds::Find("Setting")->order(), UIEnum::Setting.order());
}

class DeclaredScreens : public AppScreens {};

// Every screen the app loads carries an id its feature declared, each at its own
// place, and the screen manager answers a reference by name as the screen itself.
TEST_F(DeclaredScreens, EveryLoadedScreenIsDeclaredAndReachableByName) {
    const auto& table = UIManager::screenTable();
    ASSERT_FALSE(table.empty());
    std::set<int> places;
    for (const auto& [id, screen] : table) {
        SCOPED_TRACE(id.Name());
        auto declared = ScreenIds::Find(id.name());
        ASSERT_TRUE(declared);
        EXPECT_EQ(declared->order(), id.order());
        EXPECT_TRUE(places.insert(id.order()).second);
        EXPECT_EQ(UIManager::GetUI(ScreenId::Named(id.name())), screen.get());
        EXPECT_EQ(UIManager::isActive(ScreenId::Named(id.name())), UIManager::isActive(id));
    }
    EXPECT_TRUE(UIManager::isActive(ScreenId::Named("Main")));
}

}  // namespace
