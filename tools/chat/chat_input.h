#pragma once
// The chat input's helpers: the submit filter that turns Enter into a submit and
// refuses emoji and dingbats, the caret keeping, and the head-picture carousel.
#include <string>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/ui/widgets.h"

/// On a text input: Enter raises `onSubmit` with the input's text instead of a new
/// line (the input is multi-line with new lines), emoji and dingbats are refused, and
/// the two characters "\0" are taken out of the text whenever it changes.
class InputFieldSubmit : public engine::Component {
  public:
    engine::UIEvent<std::string> onSubmit;
    engine::Handle<engine::InputField> input;
    /// What the refused characters are: "\p{Cs}" (any character outside the basic
    /// plane, emoji included) and "[\u2702-\u27B0]" (the dingbats).
    std::vector<std::string> rejectPatterns;

    /// The input's validator: the character to insert (0: none). A line feed raises
    /// onSubmit when something listens to it, and is inserted otherwise.
    char32_t CheckForEnter(const std::string& text, int charIndex, char32_t addedChar);
    /// True for a character the input refuses.
    static bool BEmoji(char32_t c);
    /// Takes every "\0" out of the input's text.
    void OnValueChanged(const std::string& text);

    /// The filter alone (kept for callers that only validate): 0 for a refused
    /// character and for a line break.
    static bool IsRefused(char32_t c) { return BEmoji(c); }
    static char32_t Validate(char32_t c);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int valueListener_ = 0;
};

class ChatBeforeUI;

/// The head-picture carousel: a paged horizontal scroll view that snaps to the
/// nearest picture, marks the chosen one (scaled up, its first child shown) and
/// reports the choice to the entry screen.
class MyScrollRectHelper : public engine::Component {
  public:
    static constexpr float kDragNudge = 0.05f;
    static constexpr float kSnapSpeed = 10;
    static constexpr float kChosenScale = 1.5f;
    float snapSpeed = kSnapSpeed;
    int itemsPerPage = 1;
    engine::Handle<engine::Object> listItem;
    engine::Handle<engine::ScrollRect> scrollView;
    float lastPage = 0;
    bool dragging = false;
    std::vector<float> pagePositions;
    float targetPosition = 0, currentPage = 0, dragStartPosition = 0, dragEndPosition = 0;
    float dragNudge = kDragNudge;
    engine::Handle<ChatBeforeUI> chatBeforeUI;
    std::vector<engine::Handle<engine::Object>> Btns;
    engine::Handle<engine::Object> LastTrans, CurTrans;

    void Init(int index);
    void ListPageValueInit();
    void ShowScaleForce(int index);
    void OnBeginDrag();
    void OnEndDrag();
    void OnClickItemBtnPressed(int index);
    void BtnLeftGo();
    void BtnRightGo();
    void ShowScale();

    /// The normalised positions of the pages: i / lastPage (one page: 0).
    static std::vector<float> PagePositions(int itemCount, int itemsPerPage);
    /// The page nearest to `position` nudged by kDragNudge in the drag's direction
    /// (the first on ties).
    static int PageAfterDrag(const std::vector<float>& pages, float start, float end);

  protected:
    void Update() override;

  private:
    float Position() const;
    void Choose(int index);
};

/// Keeps the caret and the selection where they were when the input is selected
/// again, so that the chat room can re-select its input after a send and the soft
/// keyboard stays open.
class ClickSelectInputField : public engine::Component, public engine::IPointerClickHandler {
  public:
    engine::Handle<engine::InputField> input;
    int savedFocus = 0, savedAnchor = 0, savedCaret = 0;

    /// A tap on the input, or the room's re-selection after a send.
    void OnPointerClick();
    void OnPointerClick(engine::PointerEventData&) override { OnPointerClick(); }
    /// The input was selected again: the saved caret comes back at the end of the frame.
    void OnSelect();

  protected:
    void Awake() override;

  private:
    engine::Routine IEReSelectedInputField();
    engine::Routine IEMoveToClickPosition();
};

/// A text input that closes a soft keyboard left open while the app was away:
/// when the app regains focus and the keyboard still shows, the edit ends.
class HInputField : public engine::InputField {
  protected:
    void OnApplicationFocus(bool focus) override;
};
