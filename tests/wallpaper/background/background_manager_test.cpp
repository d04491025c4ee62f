// The background: planes filling the screen, the chosen picture shown once, a late
// picture of an older choice dropped, and the random slide to another background
// (one at a time; a request during a slide still changes and stores the choice).
#include "wallpaper/background/background_manager.h"

#include <gtest/gtest.h>

#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "tests/economy/skin_fixture.h"

namespace {

class Background : public SkinFixture {
  protected:
    Background() {
        engine::Screen::SetSize(1080, 2400);
        engine::Object* o = rt.Instantiate("BackgroundManager");
        bg = o->GetComponent<BackgroundManager>();
        bg->OnCreate();
        Frame();
    }
    std::string Shown() const {
        auto p = BackgroundManager::PictureOf(bg->backgroundRender.get());
        return p ? p->name : "";
    }
    BackgroundManager* bg = nullptr;
};

TEST_F(Background, ThePlanesFillTheScreen) {
    EXPECT_FLOAT_EQ(bg->bgcamera->orthographicSize, 120);
    EXPECT_EQ(bg->background->transform().localScale, (engine::Vector3{10.8f, 1, 24}));
    EXPECT_EQ(bg->backgroundNext->transform().localScale, (engine::Vector3{10.8f, 1, 24}));
    EXPECT_FLOAT_EQ(bg->backgroundNextRender->gameObject().transform().localPosition.x, 108);
}

TEST_F(Background, TheChoiceIsShownOnceAndALatePictureOfAnOlderChoiceIsDropped) {
    skins->UpdateBackground(4);
    rt.resources().CompleteAll();
    EXPECT_EQ(Shown(), "Icons/Background/Background4");
    skins->UpdateBackground(4);
    EXPECT_TRUE(rt.resources().PendingLoads().empty()) << "the same background loads nothing";
    skins->UpdateBackground(7);
    skins->UpdateBackground(9);
    Complete({"Icons/Background/Background9"});
    Complete({"Icons/Background/Background7"});
    EXPECT_EQ(Shown(), "Icons/Background/Background9");
    EXPECT_EQ(bg->shownId, 9);
    // An id without a background is recorded; the picture stays.
    skins->UpdateBackground(500);
    rt.resources().CompleteAll();
    EXPECT_EQ(bg->shownId, 500);
    EXPECT_EQ(Shown(), "Icons/Background/Background9");
}

TEST_F(Background, TheSlideGoesToAnotherBackgroundAndStoresIt) {
    for (int i = 0; i < 30; ++i) {
        const int before = skins->roleSkin->background;
        EventManager::Send(RoleEvent::SetNextBackground);
        const int after = skins->roleSkin->background;
        ASSERT_NE(after, before);
        ASSERT_GE(after, 0);
        ASSERT_LT(after, 120);
        EXPECT_EQ(DataUtil::GetInt(RoleSkinData::kBackground, -1), after);
        rt.RunFor(0.4, kDt);
        rt.resources().CompleteAll();
        EXPECT_FALSE(bg->isSliding);
        EXPECT_EQ(Shown(), "Icons/Background/Background" + std::to_string(after));
    }
}

TEST_F(Background, ARequestDuringASlideChangesTheChoiceButStartsNoSecondSlide) {
    EventManager::Send(RoleEvent::SetNextBackground);
    ASSERT_TRUE(bg->isSliding);
    engine::MeshRenderer* leaving = bg->backgroundRender.get();
    const int first = skins->roleSkin->background;
    Frame();
    EventManager::Send(RoleEvent::SetNextBackground);
    const int second = skins->roleSkin->background;
    EXPECT_NE(second, first);
    EXPECT_EQ(DataUtil::GetInt(RoleSkinData::kBackground, -1), second);
    rt.RunFor(0.35, kDt);
    rt.resources().CompleteAll();
    EXPECT_FALSE(bg->isSliding);
    EXPECT_NE(bg->backgroundRender.get(), leaving) << "the planes swapped once";
    EXPECT_EQ(Shown(), "Icons/Background/Background" + std::to_string(second))
        << "the newest choice, without a second slide";
    EXPECT_FLOAT_EQ(leaving->gameObject().transform().localPosition.x, 108) << "parked";
}

}  // namespace
