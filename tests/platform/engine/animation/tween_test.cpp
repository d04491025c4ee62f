/*
 * Runs tweens on object transforms, plain numbers and widgets by stepping a runtime in frames of
 * 1/60 s, then compares values, callbacks and handles with results worked out from the frame
 * count. Tweens are started through static functions and advance only as the fixture's runtime
 * steps. Callbacks write to locals of the test by reference, so those locals must outlive the
 * frames that run them. The last test needs no runtime and checks the easing curves directly.
 */
#include "platform/engine/animation/tween.h"

#include <gtest/gtest.h>

#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"

namespace {
using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

class Tweening : public ::testing::Test {
  protected:
    engine::Runtime rt;
    engine::Object* obj = rt.CreateObject("obj");
    // Sixty frames make one second, so a duration in seconds times 60 gives the frame in which a
    // tween should end.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
    }
};

TEST_F(Tweening, EndsInTheFrameItsDurationIsReachedAndCallsBackInOrder) {
    std::vector<std::string> calls;
    obj->transform().localScale = Vector3{0.1f, 0.1f, 0.1f};
    Tween t = Tweens::LocalScale(*obj, Vector3::one(), 0.2f)
                  .SetEase(Ease::InOutQuad)
                  .OnStepComplete([&] { calls.push_back("step"); })
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    // The scale runs from 0.1 to 1, so at half way it is 0.1 + 0.9 * 0.5 = 0.55.
    Frames(6);  // half way: in-out quad is exactly 0.5 there
    EXPECT_NEAR(obj->transform().localScale.x, 0.55f, 1e-4);
    // 0.2 s is 12 frames. After 6 + 5 = 11 the tween must still be active with no callback run,
    // and the next frame must end it.
    Frames(5);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(obj->transform().localScale, Vector3::one());
    EXPECT_EQ(calls, (std::vector<std::string>{"step", "complete", "kill"}));
}

TEST_F(Tweening, KillWithoutCompletingStopsWhereItIsAndSkipsOnComplete) {
    bool completed = false, killed = false;
    Tween t = Tweens::LocalMove(*obj, Vector3{10, 0, 0}, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { completed = true; })
                  .OnKill([&] { killed = true; });
    // 30 frames are half of the second, so x is 5 when the tween is killed. The 60 frames after
    // the kill would carry it to 10 if it were still running.
    Frames(30);
    t.Kill();
    Frames(60);
    EXPECT_NEAR(obj->transform().localPosition.x, 5.0f, 1e-3);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    // Kill(true) on another tween jumps to the end.
    Tween u =
        Tweens::LocalMove(*obj, Vector3{20, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    // No frame has run since this tween was made, so the end value and the completion both come
    // from Kill itself.
    u.Kill(true);
    EXPECT_EQ(obj->transform().localPosition.x, 20.0f);
    EXPECT_TRUE(completed);
}

TEST_F(Tweening, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Tween t = Tweens::LocalMove(*obj, Vector3{10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(10);
    obj->transform().localPosition = Vector3{4, 0, 0};  // before the delay ends
    Frames(20);                                         // 0.5 s delay done, starts from 4
    Frames(15);                                         // half of 0.5 s
    // The start is 4 and half the way to 10 is 3 more, giving 7. A start value read when the tween
    // was created would give 5.
    EXPECT_NEAR(obj->transform().localPosition.x, 7.0f, 1e-3);
}

TEST_F(Tweening, LoopsYoyoAndIncrementalAndUnscaledTime) {
    float v = 0;
    int steps = 0;
    Tweens::Number(0, 1, 0.5f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; });
    float inc = 0;
    Tweens::Number(0, 1, 0.5f, [&](float x) { inc = x; })
        .SetEase(Ease::Linear)
        .SetLoops(3, engine::LoopType::Incremental);
    Frames(45);  // 0.75 s: yoyo on its way back
    // The first leg took 0.5 s, and 0.25 s into the second the yoyo is half way back from 1 to 0.
    // The incremental loop is then half way from 1 to 2, hence 1.5, and its third loop ends at 3.
    EXPECT_NEAR(v, 0.5f, 1e-3);
    EXPECT_NEAR(inc, 1.5f, 1e-3);
    Frames(60);
    EXPECT_NEAR(v, 0.0f, 1e-6);
    // OnStepComplete runs once per loop, so the way out and the way back count as two steps.
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(inc, 3.0f, 1e-6);

    rt.time().timeScale = 0;
    float real = 0;
    Tween u = Tweens::Number(0, 1, 0.5f, [&](float x) { real = x; }).SetUnscaled();
    float scaled = 0;
    Tweens::Number(0, 1, 0.5f, [&](float x) { scaled = x; });
    // 0.5 s is 30 frames, and one more leaves room for rounding. With a time scale of 0, only the
    // unscaled tween may move.
    Frames(31);
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(Tweening, DestroyedTargetEndsSilentlyAndIdsAndTargetsKill) {
    bool completed = false;
    Tween t = Tweens::LocalScale(*obj, Vector3::zero(), 1.0f).OnComplete([&] { completed = true; });
    EXPECT_TRUE(Tweens::IsTweening(obj));
    rt.Destroy(obj);
    // The tween had a full second to run, so being inactive after two frames comes from the
    // destroyed target, and its OnComplete must not run.
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);

    auto* other = rt.CreateObject("other");
    float a = 0, b = 0;
    Tweens::Number(0, 1, 1, [&](float x) { a = x; }).SetId("fade");
    Tweens::Number(0, 1, 1, [&](float x) { b = x; }).SetId("fade");
    Tweens::LocalMove(*other, Vector3{1, 1, 1}, 1);
    // Both tweens share the id, so both are killed and counted. Passing true moves each to its end
    // value although no frame has run.
    EXPECT_EQ(Tweens::Kill("fade", true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(Tweens::KillOf(other), 1);
    // The tween whose target was destroyed must not be counted here either.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, WidgetValuesFadeFillAndAnchoredPosition) {
    auto* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto& img = engine::ui::AddImage(*canvas, "bar");
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    img.fillAmount = 0;
    Tweens::Fill(img, 2.0f, 0.1f);  // fills clamp to 0..1
    Tweens::Fade(img, 0.0f, 0.1f);
    Tweens::Fade(*group, 0.5f, 0.1f);
    Tweens::AnchorPos(img.rectTransform(), {30, 40}, 0.1f);
    // 0.1 s is six frames, with a seventh to spare for rounding, so the end values can be compared
    // exactly.
    Frames(7);
    EXPECT_EQ(img.fillAmount, 1.0f);
    EXPECT_EQ(img.color.a, 0.0f);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(img.rectTransform().anchoredPosition(), (engine::Vector2{30, 40}));
    // The new image is expected to be anchored at the centre of its canvas, so its world position
    // is half the screen size plus the anchored offset.
    const float cx = engine::Canvas::ScreenSize().x / 2, cy = engine::Canvas::ScreenSize().y / 2;
    EXPECT_EQ(img.gameObject().transform().position(), (Vector3{cx + 30, cy + 40, 0}));
}

TEST(EaseValues, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so an ease added after InOutBounce would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 1), 1.0f) << e;
    }
    // In-out quad is 2 * t * t in its first half: 2 * 0.0625 = 0.125. Out quad is 1 - (1 - t)^2: 1
    // - 0.25 = 0.75.
    EXPECT_NEAR(engine::EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
    EXPECT_NEAR(engine::EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}
}  // namespace
