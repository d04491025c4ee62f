/*
 * Sends finger touches and typed keys through Input and checks which widget the event system gives
 * them to. The fixture builds a canvas with a 200 by 100 button in the middle of the screen and
 * counts its clicks. Tests inject input first and then step the runtime, since nothing is
 * delivered until frames run. A click needs the press and the release on the same button, with
 * nothing in front that takes the touch.
 */
#include "platform/engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"

namespace {
using namespace engine;

// A finger on the screen: the event system hands it to the widget under it.
class EventSystemTouches : public ::testing::Test {
  protected:
    Runtime rt;
    // The members below are set up in the order they are declared, each using those above it, so
    // they can't be reordered freely.
    EventSystem* es = rt.CreateObject("EventSystem")->AddComponent<EventSystem>();
    Object* canvas = [this] {
        Object* c = rt.CreateObject("Canvas");
        c->AddComponent<Canvas>();
        return c;
    }();
    Button& ok = [this]() -> Button& {
        Button& b = ui::AddButton(*canvas, "Ok", {200, 100});
        b.rectTransform().SetAnchoredPosition({0, 0});
        // clicks is initialised after this button, which is fine because the listener runs only
        // when a click arrives.
        b.onClick.AddListener([this] { ++clicks; });
        return b;
    }();
    int clicks = 0;
    Vector2 centre() { return Canvas::ScreenSize() * 0.5f; }
    // A press and a release injected together take a frame each, so three frames finish a tap with
    // one to spare.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60);
    }
};

TEST_F(EventSystemTouches, ATapOnTheButtonClicksItAndATapBesideItDoesNot) {
    Input::Tap(centre());
    Frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es->lastClicked(), &ok.gameObject());
    // The button reaches 100 to each side of the centre, so 150 is clear of it.
    Input::Tap(centre() + Vector2{150, 0});  // beside it
    Frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es->lastPressed(), nullptr);
    // Pressed on it, released off it: no click (the finger slid away).
    Input::Press(0, centre());
    Input::Release(0, centre() + Vector2{0, 300});
    Frames();
    EXPECT_EQ(clicks, 1);
}

struct Cover {
    const char* what;
    // A plain function pointer, so the case lambdas can't capture and get the canvas and button as
    // arguments.
    void (*apply)(Object& canvas, Button& ok);
    int clicks;
};

TEST_F(EventSystemTouches, WhatCoversOrHidesTheButtonDecidesWhetherTheTapReachesIt) {
    const Cover cases[] = {
        {"a blocking picture drawn over it",
         [](Object& c, Button&) {
             ui::AddImage(c, "Shade", {1080, 2400});
         },
         0},
        {"a label over it lets the touch through",
         [](Object& c, Button&) {
             ui::AddText(c, "Hint", "tap here").rectTransform().SetSizeDelta({400, 400});
         },
         1},
        {"a picture that takes no touches",
         [](Object& c, Button&) {
             ui::AddImage(c, "Glow", {400, 400}).raycastTarget = false;
         },
         1},
        {"the button hidden", [](Object&, Button& b) { b.gameObject().SetActive(false); }, 0},
        {"a group that blocks no touches",
         [](Object&, Button& b) {
             // The group sits on the button itself, so switching off its raycasts makes the button
             // untouchable. That is why 0 clicks are expected.
             b.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         0},
        {"the button not interactable", [](Object&, Button& b) { b.SetInteractable(false); }, 0},
    };
    for (const Cover& c : cases) {
        // Each case gets its own runtime, so one cover can't still be lying over the button in the
        // next.
        Runtime fresh;
        auto* system = fresh.CreateObject("EventSystem")->AddComponent<EventSystem>();
        Object* cv = fresh.CreateObject("Canvas");
        cv->AddComponent<Canvas>();
        Button& b = ui::AddButton(*cv, "Ok", {200, 100});
        b.rectTransform().SetAnchoredPosition({0, 0});
        int n = 0;
        b.onClick.AddListener([&] { ++n; });
        c.apply(*cv, b);
        Input::Tap(Canvas::ScreenSize() * 0.5f);
        for (int i = 0; i < 3; ++i) fresh.Step(1.0f / 60);
        EXPECT_EQ(n, c.clicks) << c.what;
        (void)system;
    }
}

TEST_F(EventSystemTouches, TheTappedInputFieldTakesTypedTextAndEnter) {
    Object& o = ui::Node(*canvas, "Field", {600, 100});
    o.AddComponent<Image>();
    auto* field = o.AddComponent<InputField>();
    std::string submitted;
    field->onSubmit.AddListener([&](std::string t) { submitted = t; });
    o.GetComponent<RectTransform>()->SetAnchoredPosition({0, 600});
    // The frames run before the field is focused, so this text is dropped rather than kept;
    // otherwise "lost" would turn up in the later checks.
    Input::TypeText("lost");  // nothing is selected: the text goes nowhere
    Frames();
    EXPECT_EQ(field->text(), "");
    Input::Tap(centre() + Vector2{0, 600});
    Frames();
    ASSERT_TRUE(field->isFocused());
    Input::TypeText("hello");
    // Stepping between the text and the key fixes their order: Backspace must find "hello" already
    // in the field to leave "hell".
    Frames(1);
    Input::PressKey(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "hell");
    Input::PressKey(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(submitted, "hell");
    // Tapping elsewhere ends the edit: later keys reach nothing.
    Input::Tap(centre());
    Frames();
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
