/*
 * Filters what is typed into a text input, keeps its caret across a re-selection, ends an edit
 * whose keyboard was left up, and runs a snapping picture carousel. Typed characters pass a
 * validator that is hooked up only while the filter is enabled; the changed text then returns
 * through a value listener. The carousel needs its page list built before anything can be chosen;
 * drags and taps then set a target position that the per-frame update glides to. Engine objects
 * are held through handles and looked up again after a wait, because they may be gone by then.
 */
#include "tools/chat/chat_input.h"

#include <algorithm>
#include <cmath>

#include "framework/core/mlog.h"
#include "platform/engine/animation/tween.h"
#include "tools/chat/chat_screens.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

// Surrogates are refused too, so an emoji delivered as two halves is caught like a whole one:
// U+1F600 meets the first test, its half 0xD83D the second, and the heart U+2764 the third.
bool InputFieldSubmit::BEmoji(char32_t c) {
    return c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0x2702 && c <= 0x27B0);
}

char32_t InputFieldSubmit::Validate(char32_t c) {
    if (c == U'\n' || c == U'\r') return 0;
    return IsRefused(c) ? 0 : c;
}

void InputFieldSubmit::Awake() {
    rejectPatterns = {"\\p{Cs}", "[\\u2702-\\u27B0]"};
    if (!input.get())
        if (auto* f = gameObject().GetComponent<engine::InputField>())
            input = engine::Handle<engine::InputField>(f);
    // CheckForEnter knows Enter by its line feed, so the input has to be of a type that produces
    // one.
    if (auto* f = input.get()) f->lineType = engine::InputField::LineType::MultiLineNewline;
}

void InputFieldSubmit::OnEnable() {
    engine::InputField* f = input.get();
    if (!f) return;
    // The hooks hold a handle, not a bare pointer: once this component is gone they let characters
    // through unchanged and ignore text changes.
    engine::Handle<InputFieldSubmit> self(this);
    f->onValidateInput = [self](const std::string& text, int index, char32_t c) -> char32_t {
        InputFieldSubmit* s = self.get();
        return s ? s->CheckForEnter(text, index, c) : c;
    };
    valueListener_ = f->onValueChanged.AddListener([self](std::string text) {
        if (InputFieldSubmit* s = self.get()) s->OnValueChanged(text);
    });
}

void InputFieldSubmit::OnDisable() {
    engine::InputField* f = input.get();
    if (!f) return;
    f->onValidateInput = nullptr;
    f->onValueChanged.RemoveListener(valueListener_);
    valueListener_ = 0;
}

char32_t InputFieldSubmit::CheckForEnter(const std::string& text, int, char32_t addedChar) {
    if (BEmoji(addedChar)) return 0;
    if (addedChar != U'\n') return addedChar;
    if (onSubmit.ListenerCount() == 0) return addedChar;
    onSubmit.Invoke(text);
    return 0;
}

void InputFieldSubmit::OnValueChanged(const std::string& text) {
    std::string cleaned = text;
    // Searching from the start each time also catches a pair formed by an erasure: backslash,
    // backslash, 0, 0 loses its middle two characters, and the remaining backslash and 0 go in the
    // next pass.
    for (size_t at; (at = cleaned.find("\\0")) != std::string::npos;) cleaned.erase(at, 2);
    // Writing back only on a difference ends the cycle if SetText raises the change event again.
    if (cleaned == text) return;
    if (engine::InputField* f = input.get()) f->SetText(cleaned);
}

std::vector<float> MyScrollRectHelper::PagePositions(int itemCount, int itemsPerPage) {
    if (itemsPerPage <= 0 || itemCount <= 0) return {0.0f};
    const int lastPage = itemCount / itemsPerPage - 1;
    // One page (or none): every position is that page; no division by zero.
    if (lastPage <= 0) return {0.0f};
    std::vector<float> out;
    // Five pictures at one per page give lastPage 4 and the positions 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i <= lastPage; ++i) out.push_back(static_cast<float>(i) / lastPage);
    return out;
}

int MyScrollRectHelper::PageAfterDrag(const std::vector<float>& pages, float start, float end) {
    // The nudge lets a short drag turn the page. With pages 0.25 apart, a drag from 0.25 to 0.34
    // is judged at 0.39, which is nearer to 0.5 than to 0.25, so page 2 wins; unnudged it would
    // fall back to page 1.
    const float pos = end + (end > start ? kDragNudge : -kDragNudge);
    int best = 0;
    for (int i = 1; i < static_cast<int>(pages.size()); ++i)
        if (std::fabs(pages[i] - pos) < std::fabs(pages[best] - pos)) best = i;
    return best;
}

namespace {
void SetMark(const engine::Handle<engine::Object>& picture, bool shown) {
    if (engine::Object* o = picture.get())
        if (!o->children().empty()) o->children().front()->SetActive(shown);
}
}  // namespace

void MyScrollRectHelper::Init(int index) {
    if (!scrollView.get())
        if (auto* s = gameObject().GetComponent<engine::ScrollRect>())
            scrollView = engine::Handle<engine::ScrollRect>(s);
    // The page list has to exist first, since ShowScaleForce ignores an index outside
    // pagePositions.
    ListPageValueInit();
    ShowScaleForce(index);
}

void MyScrollRectHelper::ListPageValueInit() {
    Btns.clear();
    if (engine::Object* list = listItem.get())
        for (engine::Object* c : list->children()) Btns.emplace_back(c);
    pagePositions = PagePositions(static_cast<int>(Btns.size()), itemsPerPage);
    // PagePositions returns at least one entry even for an empty list, so the unsigned subtraction
    // cannot wrap.
    lastPage = static_cast<float>(pagePositions.size() - 1);
}

// Places the first choice at once, without a tween or a report to the entry screen. Setting
// LastTrans lets the next ShowScale shrink this picture again.
void MyScrollRectHelper::ShowScaleForce(int index) {
    if (index < 0 || index >= static_cast<int>(pagePositions.size())) return;
    targetPosition = pagePositions[static_cast<size_t>(index)];
    if (auto* s = scrollView.get()) s->SetHorizontalNormalizedPosition(targetPosition);
    currentPage = static_cast<float>(index);
    if (index >= static_cast<int>(Btns.size())) return;
    LastTrans = Btns[static_cast<size_t>(index)];
    if (engine::Object* o = LastTrans.get())
        o->transform().localScale = {kChosenScale, kChosenScale, kChosenScale};
    SetMark(LastTrans, true);
}

float MyScrollRectHelper::Position() const {
    engine::ScrollRect* s = scrollView.get();
    return s ? s->horizontalNormalizedPosition() : 0;
}

void MyScrollRectHelper::Update() {
    if (dragging) return;
    engine::ScrollRect* s = scrollView.get();
    if (!s) return;
    // The step is a share of the remaining distance: at speed 10 a 0.02 s frame covers a fifth of
    // it. The cap at 1 stops a long frame from overshooting the target.
    const float t = std::min(1.0f, runtime().time().deltaTime * snapSpeed);
    const float pos = s->horizontalNormalizedPosition();
    s->SetHorizontalNormalizedPosition(pos + (targetPosition - pos) * t);
}

void MyScrollRectHelper::OnBeginDrag() {
    dragging = true;
    dragStartPosition = Position();
}

void MyScrollRectHelper::OnEndDrag() {
    dragging = false;
    dragEndPosition = Position();
    if (pagePositions.empty()) return;
    Choose(PageAfterDrag(pagePositions, dragStartPosition, dragEndPosition));
}

void MyScrollRectHelper::OnClickItemBtnPressed(int index) {
    if (index < 0 || index >= static_cast<int>(pagePositions.size())) return;
    Choose(index);
}

// The index must already be valid for pagePositions; both callers see to that. Btns is checked
// separately because an empty list still has one page.
void MyScrollRectHelper::Choose(int index) {
    currentPage = static_cast<float>(index);
    targetPosition = pagePositions[static_cast<size_t>(index)];
    if (index < static_cast<int>(Btns.size())) CurTrans = Btns[static_cast<size_t>(index)];
    if (ChatBeforeUI* ui = chatBeforeUI.get()) ui->OnChooseImgBtnPressed(index);
    ShowScale();
}

void MyScrollRectHelper::ShowScale() {
    engine::Object* last = LastTrans.get();
    engine::Object* cur = CurTrans.get();
    // The same picture again stays chosen: shrinking it as well would fight the growth.
    if (last && last != cur) {
        engine::Handle<engine::Object> was = LastTrans;
        engine::Tweens::LocalScale(*last, {1, 1, 1}, 0.15f).OnComplete([was] {
            SetMark(was, false);
        });
    }
    if (!cur) return;
    engine::Handle<engine::Object> chosen = CurTrans;
    engine::Handle<MyScrollRectHelper> self(this);
    engine::Tweens::LocalScale(*cur, {kChosenScale, kChosenScale, kChosenScale}, 0.2f)
        .OnComplete([self, chosen] {
            // LastTrans moves on only when the growth has finished, and by handle, as the carousel
            // or the picture may be destroyed during the tween.
            if (MyScrollRectHelper* h = self.get()) h->LastTrans = chosen;
            SetMark(chosen, true);
        });
}

// Paging only scrolls: the chosen picture and the entry screen are left as they were.
void MyScrollRectHelper::BtnLeftGo() {
    if (pagePositions.empty()) return;
    currentPage = std::max(0.0f, currentPage - 1);
    targetPosition = pagePositions[static_cast<size_t>(currentPage)];
}

void MyScrollRectHelper::BtnRightGo() {
    if (pagePositions.empty()) return;
    currentPage = std::min(lastPage, currentPage + 1);
    targetPosition = pagePositions[static_cast<size_t>(currentPage)];
}

void ClickSelectInputField::Awake() {
    if (!input.get())
        if (auto* f = gameObject().GetComponent<engine::InputField>())
            input = engine::Handle<engine::InputField>(f);
}

void ClickSelectInputField::OnPointerClick() {
    engine::InputField* f = input.get();
    if (!f) return;
    // Saved before the routine starts, because deactivating and reactivating the input disturbs
    // the caret and selection.
    savedCaret = f->caretPosition();
    savedAnchor = f->selectionAnchorPosition();
    savedFocus = f->selectionFocusPosition();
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
    // Selecting moves the caret to the end; the tapped position and selection replace it.
    if (engine::InputField* f = input.get()) {
        f->SetCaretPosition(savedCaret);
        // Equal anchor and focus mean that nothing was selected, so the caret alone is enough.
        if (savedAnchor != savedFocus) f->SetSelection(savedAnchor, savedFocus);
    }
}

void HInputField::OnApplicationFocus(bool focus) {
    if (!focus || !isFocused()) return;
    const bool shown = LiveWallpaperManagerDroid::Exists() &&
                       LiveWallpaperManagerDroid::Instance()->GetKeyboardHeight() > 0;
    if (shown) DeactivateInputField();
}
