/*
 * Tracks the chosen option and whether the list is open, and mirrors the choice into an optional
 * caption text and image. Clicks and submits toggle the list, while picks and setter calls meet in
 * Set, which clamps, refreshes the caption and notifies only on a change.
 */
#include "platform/engine/ui/dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::Set(int v, bool notify) {
    int n = static_cast<int>(options.size());
    // Clamp needs an upper bound no lower than 0, so an empty list is handled apart. With three
    // options, 7 becomes 2.
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    if (v == value_) {
        // The options can be edited directly, so the caption may be stale even when the index is
        // the same.
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, ""});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Written directly rather than through Set, so listeners are not told.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (captionText) captionText->text = o ? o->text : "";
    if (captionImage) captionImage->spriteName = o ? o->image : "";
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable()) return;
    expanded_ = true;
}
void Dropdown::Hide() {
    expanded_ = false;
}
void Dropdown::Choose(int index) {
    if (!expanded_) Show();
    // Show refuses when the widget is inactive or not interactable, and the pick is then dropped.
    if (!expanded_) return;
    Hide();
    // Unlike in Set, a bad index is not clamped: the list closes and the value stays.
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    Set(index, true);
}
void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    OnSubmit();
}
void Dropdown::OnSubmit() {
    if (expanded_)
        Hide();
    else
        Show();
}
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    expanded_ = false;
}

}  // namespace engine
