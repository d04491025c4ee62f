/*
 * Edits text with a caret, a selection, focus and input filtering. The text is stored as UTF-8,
 * but positions and the character limit count decoded code points, so each edit decodes, changes
 * and encodes again. Type and Backspace move the caret and hand the result to Set, which applies
 * the limit, pulls positions into range, updates the label and notifies. DeactivateInputField
 * closes an edit and raises onEndEdit; a submit raises onSubmit first.
 */
#include "platform/engine/ui/input_field.h"

#include <algorithm>

#include "platform/engine/ui/text_metric.h"

namespace engine {

void InputField::Set(const std::string& t, bool notify) {
    std::u32string cps = TextMetric::Decode(t);
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) {
        // Cutting by code point never splits a multi-byte character: "héé" with a limit of 2
        // becomes "hé", which is three bytes.
        cps.resize(static_cast<size_t>(characterLimit));
    }
    std::string v = TextMetric::Encode(cps);
    // Shorter text must not leave positions past its end: a caret at 5 moves to 3 when three
    // characters remain.
    caret_ = std::min(caret_, static_cast<int>(cps.size()));
    anchor_ = std::min(anchor_, static_cast<int>(cps.size()));
    focus_ = std::min(focus_, static_cast<int>(cps.size()));
    if (v == text_) {
        ApplyLook();
        return;
    }
    text_ = std::move(v);
    // Text and label are up to date before listeners run, so a listener sees the new state.
    ApplyLook();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ApplyLook() {
    if (textComponent) {
        // One asterisk stands for each code point, not each byte, and text_ keeps the real
        // characters.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            textComponent->text = std::string(TextMetric::Length(text_), '*');
        else
            textComponent->text = text_;
    }
    if (placeholder) placeholder->gameObject().SetActive(text_.empty());
}

void InputField::SetCaretPosition(int pos) {
    caret_ = std::clamp(pos, 0, static_cast<int>(TextMetric::Length(text_)));
    anchor_ = focus_ = caret_;
}

void InputField::SetSelection(int anchor, int focus) {
    const int n = static_cast<int>(TextMetric::Length(text_));
    anchor_ = std::clamp(anchor, 0, n);
    focus_ = std::clamp(focus, 0, n);
    // The focus end is the moving end of a selection, so the caret sits there.
    caret_ = focus_;
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    // Only a fresh activation puts the caret at the end; a field already focused keeps its caret
    // and selection.
    if (!focused_) anchor_ = focus_ = caret_ = static_cast<int>(TextMetric::Length(text_));
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

bool InputField::Accepts(const std::u32string& cur, int pos, char32_t& c) const {
    auto isDigit = [](char32_t x) { return x >= U'0' && x <= U'9'; };
    auto isLetter = [](char32_t x) { return (x >= U'a' && x <= U'z') || (x >= U'A' && x <= U'Z'); };
    switch (contentType) {
        case ContentType::IntegerNumber:
            // A minus is taken only at the start and only once: "-5" can be typed, "5-" cannot.
            if (!(isDigit(c) || (c == U'-' && pos == 0 && cur.find(U'-') == std::u32string::npos)))
                return false;
            break;
        case ContentType::DecimalNumber:
            if (!(isDigit(c) || (c == U'-' && pos == 0 && cur.find(U'-') == std::u32string::npos) ||
                  (c == U'.' && cur.find(U'.') == std::u32string::npos)))
                return false;
            break;
        case ContentType::Pin:
            if (!isDigit(c)) return false;
            break;
        case ContentType::Alphanumeric:
            if (!(isDigit(c) || isLetter(c))) return false;
            break;
        case ContentType::EmailAddress:
            if (!(isDigit(c) || isLetter(c) ||
                  std::u32string_view(U"@.-_+!#$%&'*/=?^`{|}~").find(c) !=
                      std::u32string_view::npos))
                return false;
            break;
        default:
            break;
    }
    // Runs after the built-in filter, so a character the hook substitutes is not filtered again.
    // Returning 0 refuses the character.
    if (onValidateInput) {
        c = onValidateInput(TextMetric::Encode(cur), pos, c);
        if (c == 0) return false;
    }
    return true;
}

void InputField::Type(std::string_view utf8) {
    if (readOnly) return;
    ActivateInputField();
    if (!focused_) return;
    for (char32_t c : TextMetric::Decode(utf8)) {
        // A submit or a listener may have ended the edit during an earlier character. In a
        // single-line field "ab\ncd" types "ab" and submits, and "cd" is dropped unless a listener
        // restores focus.
        if (!focused_) return;
        if (c == U'\n' &&
            (lineType == LineType::SingleLine || lineType == LineType::MultiLineSubmit)) {
            OnSubmit();
            continue;
        }
        // Decoded afresh for each character, because a change listener may have replaced the text.
        std::u32string cur = TextMetric::Decode(text_);
        caret_ = std::clamp(caret_, 0, static_cast<int>(cur.size()));
        char32_t ch = c;
        if (!Accepts(cur, caret_, ch)) continue;
        if (anchor_ != focus_) {  // the selected range gives way to the character
            // The anchor may lie after the focus: in "abcd" with anchor 3 and focus 1, the range 1
            // to 3 goes, leaving "ad" with the caret at 1.
            const int from = std::clamp(std::min(anchor_, focus_), 0, static_cast<int>(cur.size()));
            const int to = std::clamp(std::max(anchor_, focus_), 0, static_cast<int>(cur.size()));
            cur.erase(cur.begin() + from, cur.begin() + to);
            caret_ = from;
        }
        // Checked after the selection is removed, so a full field can still have characters
        // replaced.
        if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) continue;
        cur.insert(cur.begin() + caret_, ch);
        ++caret_;
        // Positions are moved before Set, so its listeners find the caret behind the new
        // character.
        anchor_ = focus_ = caret_;
        Set(TextMetric::Encode(cur), true);
    }
}

void InputField::Backspace() {
    if (readOnly || !focused_ || caret_ <= 0) return;
    std::u32string cur = TextMetric::Decode(text_);
    caret_ = std::min(caret_, static_cast<int>(cur.size()));
    // The caret lies between code points: at 3 in "abcd" it erases index 2, leaving "abd" with the
    // caret at 2.
    cur.erase(cur.begin() + (caret_ - 1));
    --caret_;
    Set(TextMetric::Encode(cur), true);
}

void InputField::OnSubmit() {
    if (!IsActive() || !IsInteractable()) return;
    onSubmit.Invoke(text_);
    if (!focused_) focused_ = true;  // so the edit can end
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field ends the edit, so onEndEdit listeners still receive the text.
    if (focused_) DeactivateInputField();
}

}  // namespace engine
