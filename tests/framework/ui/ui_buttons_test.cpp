/*
 * Checks the press animation, the delayed click and the label colouring of the button components
 * by sending pointer input and then stepping the runtime in frames of a sixtieth of a second.
 * Nothing here waits on a real clock: Frames and Seconds move the time along, so each expected
 * value belongs to the frames stepped before it.
 */
#include "framework/ui/ui_buttons.h"

#include <gtest/gtest.h>

#include "framework/core/const_value.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {
constexpr float kDt = 1.0f / 60;

class Buttons : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kDt);
    }
    void Seconds(double s) { rt.RunFor(s, kDt); }
    engine::Runtime rt;
};

TEST_F(Buttons, AHeldPushButtonShrinksToFourFifthsAndGrowsBack) {
    auto* o = rt.CreateObject("Btn");
    o->transform().localScale = {2, 2, 2};
    auto* b = o->AddComponent<UIButton>();
    Frames(1);
    engine::UIInput::PointerDown(*o);
    Seconds(0.12);
    // Four fifths of the object's own scale, not of 1: 2 * 0.8 = 1.6. The wait of 0.12 s lets the
    // shrink finish.
    EXPECT_NEAR(o->transform().localScale.x, 1.6f, 1e-4);
    // Sliding off grows it back; a press during the growth starts from where it is.
    engine::UIInput::PointerExit(*o);
    Frames(2);
    // Two frames into the growth the scale lies between 1.6 and 2. The next press must make it
    // smaller than this value within one frame, so it may not jump back to full size first.
    const float mid = o->transform().localScale.x;
    EXPECT_GT(mid, 1.6f);
    EXPECT_LT(mid, 2.0f);
    engine::UIInput::PointerDown(*o);
    Frames(1);
    EXPECT_LT(o->transform().localScale.x, mid);
    engine::UIInput::PointerUp(*o);
    Seconds(0.12);
    EXPECT_NEAR(o->transform().localScale.x, 2.0f, 1e-4);
    b->scaleEnable = false;
    engine::UIInput::PointerDown(*o);
    Seconds(0.12);
    EXPECT_NEAR(o->transform().localScale.x, 2.0f, 1e-4);
}

TEST_F(Buttons, AnAnimatedButtonReportsAClickATenthLaterAndIgnoresRepeatsForHalfASecond) {
    auto* o = rt.CreateObject("Anim");
    auto* clip = o->AddComponent<engine::ClipPlayer>();
    clip->AddClip({"Click", 0.3f, false, {}});
    clip->SetClip("Click");
    auto* b = o->AddComponent<AnimatedButton>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    engine::UIInput::Click(*o);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clicks, 0);
    Seconds(0.12);
    EXPECT_EQ(clicks, 1);
    Seconds(0.2);  // 0.32 s after the first
    engine::UIInput::Click(*o);
    Seconds(0.15);
    // This click would have been reported at about 0.42 s, so the wait to 0.47 s shows that it was
    // dropped and not merely late.
    EXPECT_EQ(clicks, 1);
    Seconds(0.15);  // 0.62 s
    engine::UIInput::Click(*o);
    Seconds(0.12);
    EXPECT_EQ(clicks, 2);
    // A secondary button never clicks; an off button neither.
    Seconds(0.6);
    // The 0.6 s before this outlasts the half-second block, so a missing click is due to the
    // pointer button, and after it to Interactable.
    engine::UIInput::Click(*o, engine::PointerButton::Right);
    b->Interactable = false;
    engine::UIInput::Click(*o);
    Seconds(0.2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, DisablingAnAnimatedButtonMakesItReadyAgain) {
    auto* o = rt.CreateObject("Anim");
    auto* b = o->AddComponent<AnimatedButton>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    engine::UIInput::Click(*o);
    Seconds(0.15);
    // Only 0.15 s have passed since the click, so without the switch off and on the next one would
    // still fall in the half-second block.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(b->inputBlocked);
    engine::UIInput::Click(*o);
    Seconds(0.15);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, TheHouseColoursKeepTheLabelsAlphaAndDropItsOutline) {
    auto* o = rt.CreateObject("Label");
    auto* t = o->AddComponent<engine::Text>();
    t->color = {0, 0, 0, 0.5f};
    o->AddComponent<engine::Outline>();
    o->AddComponent<UITextColor>()->type = UITextColorType::Gold;
    Frames(1);
    EXPECT_FLOAT_EQ(t->color.g, ConstValue::UIGoldColor.g);
    EXPECT_FLOAT_EQ(t->color.a, 0.5f);
    EXPECT_EQ(o->GetComponent<engine::Outline>(), nullptr);

    engine::LogCapture log;
    MLog::SetLogger(true, true, true);
    rt.CreateObject("Bare")->AddComponent<UITextColor>();
    Frames(1);
    EXPECT_TRUE(log.Contains("UITextColor 没有绑定Text组件"));
}

}  // namespace
