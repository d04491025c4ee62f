#pragma once
// The text input field: typed text checked by its content type and validator,
// the caret and selection, the character limit, and the end of an edit.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    UIEvent<std::string> onSubmit;
    /// Called for every typed character with the text and caret position; returns
    /// the character to insert, or 0 to refuse it. Runs after the content type.
    std::function<char32_t(const std::string& text, int pos, char32_t c)> onValidateInput;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    /// Code points; 0 = no limit.
    int characterLimit = 0;
    bool readOnly = false;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { Set(t, true); }
    void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
    int caretPosition() const { return caret_; }
    /// Moves the caret; the selection collapses to it.
    void SetCaretPosition(int pos);
    /// The selected range runs from the anchor to the focus (equal: nothing selected);
    /// typing replaces a selected range.
    int selectionAnchorPosition() const { return anchor_; }
    int selectionFocusPosition() const { return focus_; }
    void SetSelection(int anchor, int focus);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    /// Ends editing: onEndEdit with the text.
    void DeactivateInputField();

    /// Types `utf8` at the caret as a user would (focuses first); a line break in
    /// a single-line field (or a multi-line submit field) submits.
    void Type(std::string_view utf8);
    void Backspace();
    /// Enter: onSubmit, then the edit ends (onEndEdit).
    void OnSubmit() override;
    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnDisable() override;

  private:
    void Set(const std::string& t, bool notify);
    bool Accepts(const std::u32string& cur, int pos, char32_t& c) const;
    void ApplyLook();
    std::string text_;
    int caret_ = 0;
    int anchor_ = 0, focus_ = 0;
    bool focused_ = false;
};

}  // namespace engine
