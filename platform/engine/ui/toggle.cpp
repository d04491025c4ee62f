/*
 * Toggles and their group point at each other through handles, and a toggle turning on makes its
 * group turn the others off. Set is the usual way to change state and enforces the keep-one-on
 * rule. The group's own switch-off writes the flag directly, past that rule.
 */
#include "platform/engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& t) {
    // Removing first prevents duplicates and also drops handles of dead toggles.
    Unregister(t);
    toggles_.push_back(Handle<Toggle>(&t));
}
void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&](auto& h) { return !h || h.get() == &t; });
}
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (h) out.push_back(h.get());
    return out;
}
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}
void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Set would otherwise refuse to switch off the last toggle; the old setting is restored after
    // the loop.
    allowSwitchOff = true;
    for (auto* t : Toggles()) t->Set(false, notify);
    allowSwitchOff = keep;
}
void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (auto* t : Toggles())
        if (t != &on && t->isOn()) {
            t->isOn_ = false;
            t->ApplyLook();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (auto* old = group_.get()) old->Unregister(*this);
    group_ = Handle<ToggleGroup>(g);
    if (g) {
        g->Register(*this);
        // A toggle that joins while on wins, and the others go off without notifying.
        if (isOn_) g->NotifyToggleOn(*this, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // In a group that must keep one on, the last one on cannot be switched off.
    if (!on && g && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
    isOn_ = on;
    ApplyLook();
    // Runs after isOn_ is set and before this toggle's own event, so listeners hear the others go
    // off first.
    if (on && g) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ApplyLook() {
    if (graphic) graphic->gameObject().SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    OnSubmit();
}
void Toggle::OnSubmit() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
