// The background: planes filling the screen, the chosen picture shown once, a late
// picture of an older choice dropped, and the random slide to another background
// (one at a time; a request during a slide still changes and stores the choice).
#include "wallpaper/background/background_manager.h"

#include <gtest/gtest.h>

#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "tests/economy/skin_fixture.h"

namespace {

// The screen size is set before the manager is created and started, so its planes and camera are
// first fitted to 1080 by 2400. The frame run afterwards lets start-up settle before a test looks
// at the manager.
class Background : public SkinFixture {
  protected:
    Background() {
        engine::Screen::SetSize(1080, 2400);
        engine::Object* o = rt.Instantiate("BackgroundManager");
        bg = o->GetComponent<BackgroundManager>();
        bg->OnCreate();
        Frame();
    }
    // Reads through backgroundRender, which a finished slide points at the other plane, so the
    // name is that of the current picture on either plane. Without a picture it is empty.
    std::string Shown() const {
        auto p = BackgroundManager::PictureOf(bg->backgroundRender.get());
        return p ? p->name : "";
    }
    BackgroundManager* bg = nullptr;
};

// World sizes are pixels over 100: 1080 gives the scale 10.8 and 2400 gives 24, while the camera's
// size is 24 * 5 = 120. The spare plane waits at x = 108, ten times its x scale.
TEST_F(Background, ThePlanesFillTheScreen) {
    EXPECT_FLOAT_EQ(bg->bgcamera->orthographicSize, 120);
    EXPECT_EQ(bg->background->transform().localScale, (engine::Vector3{10.8f, 1, 24}));
    EXPECT_EQ(bg->backgroundNext->transform().localScale, (engine::Vector3{10.8f, 1, 24}));
    EXPECT_FLOAT_EQ(bg->backgroundNextRender->gameObject().transform().localPosition.x, 108);
}

// The one-plane script keeps its plane and camera to the screen as the manager does,
// following a change of the screen's size.
TEST_F(Background, TheOnePlaneScriptFollowsTheScreen) {
    engine::Object* o = rt.CreateObject("BackgroundUtil");
    auto* util = o->AddComponent<BackgroundUtil>();
    auto* camObj = rt.CreateObject("Cam", o);
    util->bgcamera = engine::Handle<engine::Camera>(camObj->AddComponent<engine::Camera>());
    util->background = rt.CreateObject("Plane", o)->handle();
    // The second size proves that the script refits after a change: 720 by 1280 must give the
    // camera size 64 and the scale 7.2, 1, 12.8.
    for (auto [w, h] : {std::pair{1080, 2400}, std::pair{720, 1280}}) {
        engine::Screen::SetSize(w, h);
        Frame();
        EXPECT_FLOAT_EQ(util->bgcamera->orthographicSize, static_cast<float>(h) / 100 * 5);
        EXPECT_EQ(util->background->transform().localScale,
                  (engine::Vector3{static_cast<float>(w) / 100, 1, static_cast<float>(h) / 100}));
    }
    engine::Screen::SetSize(1080, 2400);
}

// Encoded bytes become a picture of their own size; bytes that are no picture, or a
// size of nothing, give none.
TEST_F(Background, BytesBecomeAPictureOrNone) {
    engine::Texture2D source(3, 2);
    // Six pixels fill the 3 by 2 picture, and the last one differs so that a flipped or reordered
    // decode would not compare equal.
    std::vector<engine::Color32> px(6, engine::Color32{10, 20, 30, 255});
    px[5] = {200, 100, 50, 255};
    source.SetPixels(px);
    // The 2 by 2 passed here does not resize the result, which keeps the 3 by 2 of the encoded
    // bytes. A zero in the size still refuses the picture, as the last check shows.
    auto t = BackgroundManager::BytesToTexture2D(source.EncodeToPNG(), 2, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->pixels(), source.pixels());
    EXPECT_EQ(BackgroundManager::BytesToTexture2D("not a picture", 2, 2), nullptr);
    EXPECT_EQ(BackgroundManager::BytesToTexture2D(source.EncodeToPNG(), 0, 2), nullptr);
}

TEST_F(Background, TheChoiceIsShownOnceAndALatePictureOfAnOlderChoiceIsDropped) {
    skins->UpdateBackground(4);
    rt.resources().CompleteAll();
    EXPECT_EQ(Shown(), "Icons/Background/Background4");
    skins->UpdateBackground(4);
    EXPECT_TRUE(rt.resources().PendingLoads().empty()) << "the same background loads nothing";
    // Both loads are open at once and finish in reverse order, so the picture for 7 arrives when 9
    // is already shown and must not replace it.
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

// The next background is random, so thirty rounds give a repeat of the current one, or an id
// outside 0 to 119, a chance to show up.
TEST_F(Background, TheSlideGoesToAnotherBackgroundAndStoresIt) {
    for (int i = 0; i < 30; ++i) {
        const int before = skins->roleSkin->background;
        // The new choice is made and stored during the send itself; both are read back before a
        // frame has run.
        EventManager::Send(RoleEvent::SetNextBackground);
        const int after = skins->roleSkin->background;
        ASSERT_NE(after, before);
        ASSERT_GE(after, 0);
        ASSERT_LT(after, 120);
        EXPECT_EQ(DataUtil::GetInt(RoleSkinData::kBackground, -1), after);
        // 0.4 seconds outlast the slide. Loads still open are then completed so that the picture's
        // name can be compared.
        rt.RunFor(0.4, kDt);
        rt.resources().CompleteAll();
        EXPECT_FALSE(bg->isSliding);
        EXPECT_EQ(Shown(), "Icons/Background/Background" + std::to_string(after));
    }
}

TEST_F(Background, ARequestDuringASlideChangesTheChoiceButStartsNoSecondSlide) {
    EventManager::Send(RoleEvent::SetNextBackground);
    ASSERT_TRUE(bg->isSliding);
    // Taken while the slide runs, when backgroundRender still is the plane on its way out; the
    // swap comes at the end.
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
    // A second swap would bring the leaving plane back as the current one, so a different renderer
    // here rules that out.
    EXPECT_NE(bg->backgroundRender.get(), leaving) << "the planes swapped once";
    EXPECT_EQ(Shown(), "Icons/Background/Background" + std::to_string(second))
        << "the newest choice, without a second slide";
    EXPECT_FLOAT_EQ(leaving->gameObject().transform().localPosition.x, 108) << "parked";
}

}  // namespace
