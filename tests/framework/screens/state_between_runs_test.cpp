// What the app keeps from run to run of its registration and over a long run: the
// registration, run again at each scene build, keeps one ad-start listener; the toast
// keeps its latest texts only.
#include <gtest/gtest.h>

#include <string>

#include "app/app_registration.h"
#include "economy/sdk/ad_manager.h"
#include "framework/screens/tips_ui.h"
#include "tests/framework/screens/screen_fixture.h"

namespace {

TEST_F(AppScreens, TheRegistrationRunAgainKeepsOneAdStartListener) {
    const size_t built = AdManager::initListenerCount();
    EXPECT_EQ(built, 1u);
    for (int i = 0; i < 3; ++i) RegisterApp();
    EXPECT_EQ(AdManager::initListenerCount(), built);
}

TEST_F(AppScreens, TheToastKeepsItsLatestTextsOnly) {
    for (int i = 0; i < 250; ++i) TipsUI::ShowTips("toast " + std::to_string(i));
    ASSERT_EQ(TipsUI::shown().size(), TipsUI::kShownKept);
    EXPECT_EQ(TipsUI::shown().front(), "toast 150");
    EXPECT_EQ(TipsUI::shown().back(), "toast 249");
    EXPECT_EQ(TextAt(std::string(kCanvas) + "Tips/Bg/Text"), "toast 249");
}

}  // namespace
