#include "tools/chat/chat_input.h"

#include <cmath>

#include "framework/core/mlog.h"

bool InputFieldSubmit::IsRefused(char32_t c) {
    return c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0x2702 && c <= 0x27B0);
}

char32_t InputFieldSubmit::Validate(char32_t c) {
    if (c == U'\n' || c == U'\r') return 0;
    return IsRefused(c) ? 0 : c;
}

std::vector<float> MyScrollRectHelper::PagePositions(int itemCount, int itemsPerPage) {
    if (itemsPerPage <= 0 || itemCount <= 0) return {0.0f};
    const int lastPage = itemCount / itemsPerPage - 1;
    // One page (or none): every position is that page; no division by zero.
    if (lastPage <= 0) return {0.0f};
    std::vector<float> out;
    for (int i = 0; i <= lastPage; ++i) out.push_back(static_cast<float>(i) / lastPage);
    return out;
}

int MyScrollRectHelper::PageAfterDrag(const std::vector<float>& pages, float start, float end) {
    const float pos = end + (end > start ? kDragNudge : -kDragNudge);
    int best = 0;
    for (int i = 1; i < static_cast<int>(pages.size()); ++i)
        if (std::fabs(pages[i] - pos) < std::fabs(pages[best] - pos)) best = i;
    return best;
}

void ClickSelectInputField::Awake() {
    if (!input.get())
        if (auto* f = gameObject().GetComponent<engine::InputField>())
            input = engine::Handle<engine::InputField>(f);
}

void ClickSelectInputField::OnPointerClick() {
    engine::InputField* f = input.get();
    if (!f) return;
    savedCaret = f->caretPosition();
    StartRoutine(IEReSelectedInputField());
}

engine::Routine ClickSelectInputField::IEReSelectedInputField() {
    if (auto* f = input.get()) f->DeactivateInputField();
    co_await engine::NextFrame{};
    engine::InputField* f = input.get();
    if (!f) co_return;
    f->ActivateInputField();
    OnSelect();
}

void ClickSelectInputField::OnSelect() {
    if (engine::InputField* f = input.get()) MLog::Log("OnSelect:" + f->gameObject().name());
    StartRoutine(IEMoveToClickPosition());
}

engine::Routine ClickSelectInputField::IEMoveToClickPosition() {
    co_await engine::EndOfFrame{};
    // Selecting moves the caret to the end; the tapped position replaces it.
    if (engine::InputField* f = input.get()) f->SetCaretPosition(savedCaret);
}
