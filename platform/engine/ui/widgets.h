#pragma once
// The headless interface toolkit: graphics (text, image), selectables (button,
// toggle, slider, drop-down, input field), scroll view and canvas group, plus
// pointer delivery by object path for tests and the player.
//
// Rules:
// - A widget keeps its rectangle in a RectTransform (added on first use).
// - Pointer events reach the first object, from the pressed one up through its
//   parents, that has an active, enabled handler for them; nothing is delivered
//   to an object that is inactive in the hierarchy or under a CanvasGroup that
//   does not block raycasts (see UIInput::CanReceive).
// - A selectable is interactable when its own flag is on and no CanvasGroup above
//   it (up to one with ignoreParentGroups) has interactable off.
// - Setters named ...WithoutNotify change the value and its look but call no
//   listener; the plain setters call the listeners only when the value changes.
// - UIEvent listeners run in the order they were added, over a snapshot taken
//   when Invoke begins.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/ui/layout.h"

namespace engine {

class Runtime;

/// A list of actions bound on a template or in code.
template <class... Args>
class UIEvent {
  public:
    /// Returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> fn) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    /// Calls `Method` of `target` while the target lives (the usual template binding).
    template <auto Method, class T>
    int Bind(T* target) {
        Handle<T> h(target);
        return AddListener([h](Args... a) {
            if (T* t = h.get()) (t->*Method)(a...);
        });
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... a) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot)
            if (l.second) l.second(a...);
    }

  private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 1;
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    PointerButton button = PointerButton::Left;
    Vector2 position{};  // screen position
    Vector2 delta{};     // movement of a drag
    int clickCount = 1;
    Object* pointerPress = nullptr;
    bool used = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class ISubmitHandler {
  public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

/// Base of every widget component.
class UIBehaviour : public Component {
  public:
    RectTransform& rectTransform() { return EnsureRect(gameObject()); }
    /// Active in the hierarchy and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }

  protected:
    void Awake() override { EnsureRect(gameObject()); }
};

/// Alpha, interactivity and touch blocking of a subtree.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Something drawn: it has a colour and can be hit by the pointer.
class Graphic : public UIBehaviour, public ILayoutElement {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    /// Alpha after the canvas groups above (what the user would see).
    float EffectiveAlpha() const;
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A text label. Its preferred size follows TextMetric (text_metric.h).
class Text : public Graphic {
  public:
    std::string text;
    std::string font = "Arial";
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;

    /// Width of the widest line, unwrapped.
    float PreferredWidth() const override;
    /// Height of the text wrapped to the rectangle's current width (no wrap with
    /// horizontal overflow).
    float PreferredHeight() const override;
    /// The lines as shown at the current width.
    std::vector<std::string> Lines() const;

  private:
    // The last measurements and what they were of: a bubble or a chat row asks for
    // its sizes every frame, and the text changes far less often.
    struct Measured {
        std::string text;
        int fontSize = -1;
        float width = -1, lineSpacing = -1, value = 0;
    };
    mutable Measured preferredWidth_, preferredHeight_;
};

/// A picture by sprite name; fill for bars and timers.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    std::string spriteName;
    std::shared_ptr<SpriteAsset> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetSprite(std::shared_ptr<SpriteAsset> s);
    /// Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();
    float PreferredWidth() const override { return sprite ? static_cast<float>(sprite->width) : 0; }
    float PreferredHeight() const override {
        return sprite ? static_cast<float>(sprite->height) : 0;
    }
};

/// Base of the controls: interactable state and pointer-driven look.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Own flag and the canvas groups above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void OnDisable() override;
    /// Shown state while a submit's pressed look lasts.
    bool forcePressed_ = false;

  private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    UIEvent<> onClick;
    /// Primary button only, while active and interactable.
    void OnPointerClick(PointerEventData& e) override;
    /// Invokes the click list, then shows the pressed look for the fade duration
    /// (unscaled time).
    void OnSubmit() override;
};

class Toggle;
/// At most one toggle of the group is on (none only with allowSwitchOff).
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff(bool notify = true);
    void NotifyToggleOn(Toggle& on, bool notify = true);
    void Register(Toggle& t);
    void Unregister(Toggle& t);

  private:
    std::vector<Handle<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    UIEvent<bool> onValueChanged;
    /// The check mark; its object is shown while the toggle is on.
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* g);
    ToggleGroup* group() const { return group_.get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ApplyLook();
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

class Slider : public Selectable, public IDragHandler, public IPointerClickHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    UIEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetRange(float min, float max, bool wholeNumbers = false);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { Set(min_ + (max_ - min_) * Clamp01(n), true); }

    /// Moves the value to the pointer position along the slider.
    void OnDrag(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}

  private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 screen);
    void ApplyLook();
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image;
    };
    std::vector<OptionData> options;
    UIEvent<int> onValueChanged;
    Text* captionText = nullptr;
    Image* captionImage = nullptr;

    int value() const { return value_; }
    /// Clamped to the options; notifies when it changes.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Shows the chosen option's text and image in the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    /// The user picks entry `index` from the open list: the list closes and the
    /// value is set with notification.
    void Choose(int index);

    /// A click opens the list (or closes it when open).
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

  protected:
    void OnDisable() override;

  private:
    void Set(int v, bool notify);
    int value_ = 0;
    bool expanded_ = false;
};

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

/// A scrolled content rectangle inside a viewport. Normalised positions run
/// 0..1: horizontal 0 = left edge shown, vertical 0 = bottom edge shown.
class ScrollRect : public UIBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // nullptr: this rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float n);
    void SetVerticalNormalizedPosition(float n);
    /// The headless toolkit has no inertia; kept for callers that stop it.
    void StopMovement() {}
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    /// Moves the content by the drag delta on the enabled axes; content is kept
    /// inside the viewport unless the movement is unrestricted.
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  private:
    RectTransform& View();
    const RectTransform& View() const;
    bool dragging_ = false;
};

/// A shadow behind a graphic (drawing effect only; kept so screens can add and
/// remove it).
class Shadow : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
};
/// An outline around a graphic.
class Outline : public Shadow {};

/// Event kinds of an EventTrigger.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

/// Actions per pointer event kind, bound in code or on a template.
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISubmitHandler {
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<PointerEventData&> callback;
    };
    /// Entries in order; every entry of a kind runs for that kind.
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnSubmit() override {
        PointerEventData e;
        Run(EventTriggerType::Submit, e);
    }

  private:
    void Run(EventTriggerType kind, PointerEventData& e) {
        auto snapshot = triggers;
        for (auto& t : snapshot)
            if (t.eventID == kind) t.callback.Invoke(e);
    }
};

/// Pointer delivery for tests and the player.
struct UIInput {
    /// True when `o` can receive pointer events: active in the hierarchy and no
    /// canvas group above it has blocksRaycasts off.
    static bool CanReceive(const Object& o);
    /// Down, up, click (a tap) on the object at `path` ("Canvas/MainUI/root/Btn").
    /// False when the object is missing or cannot receive, or nothing handled it.
    static bool Tap(Runtime& rt, std::string_view path, PointerButton b = PointerButton::Left);
    static bool Tap(Object& o, PointerButton b = PointerButton::Left);
    static bool PointerDown(Object& o, PointerButton b = PointerButton::Left);
    static bool PointerUp(Object& o, PointerButton b = PointerButton::Left);
    static bool PointerEnter(Object& o);
    static bool PointerExit(Object& o);
    static bool Click(Object& o, PointerButton b = PointerButton::Left);
    static bool Submit(Object& o);
    /// Begin drag, one drag of `delta` from `from`, end drag.
    static bool Drag(Object& o, Vector2 from, Vector2 delta);
    /// The receiving graphics under a screen point, topmost first (later in the
    /// tree is drawn above).
    static std::vector<Object*> RaycastAll(Runtime& rt, Vector2 screenPoint);
};

/// Small builders for screen templates.
namespace ui {
/// A child with a rectangle of `size`.
Object& Node(Object& parent, const std::string& name, Vector2 size = {100, 100});
/// A label: it takes no touches (raycastTarget off), so they reach what lies under it.
Text& AddText(Object& parent, const std::string& name, const std::string& text = "",
              int fontSize = 14);
Image& AddImage(Object& parent, const std::string& name, Vector2 size = {100, 100});
/// A button with an image as its target graphic.
Button& AddButton(Object& parent, const std::string& name, Vector2 size = {160, 60});
}  // namespace ui

}  // namespace engine
