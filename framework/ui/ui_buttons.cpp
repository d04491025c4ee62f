/*
 * Gives shared widgets their press, click and colour behaviour. UIButton tweens between its
 * starting scale and 80 % of it as the pointer goes down, up or out. AnimatedButton splits a click
 * into a clip played now and an onClick sent later by timer, with a second timer lifting the input
 * block.
 */
#include "framework/ui/ui_buttons.h"

#include "framework/core/const_value.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/runtime.h"

void UIButton::Start() {
    engine::Button::Start();
    // Release returns to this scale, not to 1: a button laid out at 1.5 shrinks to 1.2 and grows
    // back to 1.5.
    baseScale = transform().localScale;
    transition = Transition::None;
}

void UIButton::ScaleTo(engine::Vector3 to) {
    if (!scaleEnable) return;
    // A quick release would otherwise leave two tweens pulling the scale in opposite directions.
    if (pressTween.IsActive()) pressTween.Kill(false);
    pressTween = engine::Tweens::LocalScale(gameObject(), to, kPressSeconds);
}

void UIButton::OnPointerDown(engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    ScaleTo(baseScale * kPressScale);
}

void UIButton::OnPointerUp(engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    ScaleTo(baseScale);
}

void UIButton::OnPointerExit(engine::PointerEventData& e) {
    engine::Button::OnPointerExit(e);
    ScaleTo(baseScale);
}

void AnimatedButton::Start() {
    clickAnimation = gameObject().GetComponent<engine::ClipPlayer>();
}

void AnimatedButton::OnEnable() {
    inputBlocked = false;
    // A pending unblock from before the object went away no longer applies.
    CancelInvoke("Unblock");
}

void AnimatedButton::OnPointerClick(engine::PointerEventData& e) {
    if (!Interactable || e.button != engine::PointerButton::Left || inputBlocked) return;
    inputBlocked = true;
    Press();
    // After a click at 0 s, onClick fires at 0.1 s and the next click is accepted from 0.5 s.
    Invoke("Unblock", kBlockSeconds, [this] { inputBlocked = false; });
}

void AnimatedButton::Press() {
    if (!gameObject().activeInHierarchy()) return;
    if (clickAnimation) clickAnimation->Play();
    Invoke("Click", kClickDelay, [this] { onClick.Invoke(); });
}

void UITextColor::Start() {
    label = gameObject().GetComponent<engine::Text>();
    if (!label) {
        MLog::Error("UITextColor 没有绑定Text组件");
        return;
    }
    engine::Color c =
        type == UITextColorType::Gold ? ConstValue::UIGoldColor : ConstValue::UITextColor;
    // Only the hue comes from the house colour; the label keeps its own transparency.
    c.a = label->color.a;
    label->color = c;
    if (auto* outline = gameObject().GetComponent<engine::Outline>()) runtime().Destroy(outline);
}
