/*
 * Builds small widget trees under a Canvas, drives them with simulated taps, drags, typing and
 * submits, and compares the listener calls, states and rectangles that come out. Clicks are
 * checked right after the input call, without a frame; time passes only where a test calls Step.
 * Layout groups are rebuilt by hand before their children's rectangles are read.
 */
#include "platform/engine/ui/widgets.h"

#include <gtest/gtest.h>

#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/text_metric.h"

namespace {
using namespace engine;

// gtest builds a fresh fixture for each test, so no widget carries over from one to the next. rt
// must stay declared above canvas: members are initialised in declaration order, and canvas's
// initialiser already creates its object in rt.
class Widgets : public ::testing::Test {
  protected:
    Runtime rt;
    Object* canvas = [this] {
        Object* c = rt.CreateObject("Canvas");
        c->AddComponent<Canvas>();
        return c;
    }();
};

// One counter serves the whole test: the first tap makes it 1 and the last check still expects 1,
// so a click let through by a refused tap in between would show there. Each switch is put back
// before the next one is tried, so that one cause at a time blocks the click.
TEST_F(Widgets, TapByPathReachesTheButtonOnlyWhenItCanReceive) {
    Object& panel = ui::Node(*canvas, "Panel");
    Button& b = ui::AddButton(panel, "Ok");
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(UIInput::Tap(rt, "Canvas/Panel/Ok"));
    EXPECT_EQ(clicks, 1);
    // Secondary button, not interactable, blocked group, inactive parent: no click.
    UIInput::Tap(rt, "Canvas/Panel/Ok", PointerButton::Right);
    b.SetInteractable(false);
    UIInput::Tap(rt, "Canvas/Panel/Ok");
    b.SetInteractable(true);
    auto* group = panel.AddComponent<CanvasGroup>();
    group->interactable = false;
    UIInput::Tap(rt, "Canvas/Panel/Ok");
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Disabled);
    group->interactable = true;
    group->blocksRaycasts = false;
    EXPECT_FALSE(UIInput::Tap(rt, "Canvas/Panel/Ok"));
    group->blocksRaycasts = true;
    panel.SetActive(false);
    EXPECT_FALSE(UIInput::Tap(rt, "Canvas/Panel/Ok"));
    EXPECT_FALSE(UIInput::Tap(rt, "Canvas/Nothing"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ClickOnAChildBubblesToTheButtonAndBindSkipsDestroyedTargets) {
    Button& b = ui::AddButton(*canvas, "Btn");
    ui::AddText(b.gameObject(), "Label", "Go");
    struct Target : Component {
        int n = 0;
        void Hit() { ++n; }
    };
    auto* target = rt.CreateObject("t")->AddComponent<Target>();
    b.onClick.Bind<&Target::Hit>(target);
    EXPECT_TRUE(UIInput::Tap(rt, "Canvas/Btn/Label"));
    EXPECT_EQ(target->n, 1);
    rt.Destroy(&target->gameObject());
    // A frame runs between Destroy and the next tap, so the listener meets a target that is
    // already gone. From here on the test must not read target.
    rt.Step(0.016f);
    EXPECT_TRUE(UIInput::Tap(rt, "Canvas/Btn"));  // no crash on the dead target
}

TEST_F(Widgets, SubmitClicksAndShowsThePressedLookForTheFadeInRealTime) {
    Button& b = ui::AddButton(*canvas, "Btn");
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    rt.Step(0.016f);
    rt.time().timeScale = 0;
    UIInput::Submit(b.gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Pressed);
    // Seven frames of 1/60 s give about 0.117 s of real time. Scaled time stands still at
    // timeScale 0, so a fade measured in it would stay Pressed.
    for (int i = 0; i < 7; ++i) rt.Step(1.0f / 60);
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(Widgets, SettersWithoutNotifyCallNoListener) {
    Object& host = ui::Node(*canvas, "Controls");
    auto* toggle = ui::Node(host, "T").AddComponent<Toggle>();
    auto* slider = ui::Node(host, "S").AddComponent<Slider>();
    auto* drop = ui::Node(host, "D").AddComponent<Dropdown>();
    auto& caption = ui::AddText(drop->gameObject(), "Label");
    drop->captionText = &caption;
    drop->AddOptions({"English", "한국어", "日本語"});
    std::vector<std::string> got;
    toggle->onValueChanged.AddListener([&](bool v) { got.push_back(v ? "on" : "off"); });
    slider->onValueChanged.AddListener([&](float v) { got.push_back(std::to_string(int(v))); });
    drop->onValueChanged.AddListener([&](int v) { got.push_back("d" + std::to_string(v)); });

    // The third argument makes the slider hold whole numbers, which is why 4.4 is stored as 4
    // below. The listeners are already attached, so the empty list also shows that this call
    // notified nobody.
    slider->SetRange(0, 10, true);
    toggle->SetIsOnWithoutNotify(true);
    slider->SetValueWithoutNotify(4.4f);
    drop->SetValueWithoutNotify(2);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(caption.text, "日本語");

    UIInput::Tap(toggle->gameObject());
    slider->SetValue(4);   // unchanged: no call
    slider->SetValue(99);  // clamped to 10
    UIInput::Tap(drop->gameObject());
    EXPECT_TRUE(drop->IsExpanded());
    // The dropdown stands at 2 from the silent set, so 1 and then the clamped 2 are both real
    // changes, and both notify.
    drop->Choose(1);
    drop->SetValue(7);  // clamped to the last option
    EXPECT_EQ(got, (std::vector<std::string>{"off", "10", "d1", "d2"}));
    EXPECT_FALSE(drop->IsExpanded());
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    auto* a = ui::Node(*canvas, "A").AddComponent<Toggle>();
    auto* b = ui::Node(*canvas, "B").AddComponent<Toggle>();
    a->SetIsOnWithoutNotify(true);
    a->SetGroup(group);
    b->SetGroup(group);
    UIInput::Tap(b->gameObject());
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    UIInput::Tap(b->gameObject());  // the last one on stays on
    EXPECT_TRUE(b->isOn());
}

TEST_F(Widgets, InputFieldValidatesLimitsAndSubmits) {
    auto* field = ui::Node(*canvas, "Input").AddComponent<InputField>();
    auto& shown = ui::AddText(field->gameObject(), "Text");
    auto& hint = ui::AddText(field->gameObject(), "Placeholder", "Say hi");
    field->textComponent = &shown;
    field->placeholder = &hint;
    field->characterLimit = 4;
    std::vector<std::string> events;
    field->onValueChanged.AddListener([&](std::string t) { events.push_back("v:" + t); });
    field->onSubmit.AddListener([&](std::string t) { events.push_back("s:" + t); });
    field->onEndEdit.AddListener([&](std::string t) { events.push_back("e:" + t); });
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        return c == U'x' ? 0 : c;
    };
    // The validator drops x by returning 0; a, é, 早 and b fill the limit of 4, c no longer fits,
    // and the newline submits instead of being inserted. The limit counts code points: the kept
    // text is 7 bytes in UTF-8.
    field->Type("axé早bc\n");
    EXPECT_EQ(field->text(), "aé早b");
    EXPECT_EQ(shown.text, "aé早b");
    EXPECT_FALSE(hint.gameObject().activeSelf());
    EXPECT_EQ(events.back(), "e:aé早b");
    EXPECT_EQ(events[events.size() - 2], "s:aé早b");
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(hint.gameObject().activeSelf());

    // The validator is still attached but returns a and the minus unchanged, so the refusals below
    // come from the content type: a is no digit, and the second minus is not at the start. A limit
    // of 0 means no limit, so four characters fit.
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 0;
    field->Type("-1a2-3");
    EXPECT_EQ(field->text(), "-123");
    field->Backspace();
    EXPECT_EQ(field->text(), "-12");
}

TEST_F(Widgets, ScrollRectNormalisedPositionAndClampedDrag) {
    Object& view = ui::Node(*canvas, "Scroll", {200, 300});
    auto* scroll = view.AddComponent<ScrollRect>();
    Object& content = ui::Node(view, "Content", {200, 900});
    auto& cr = EnsureRect(content);
    // Content 900 high in a view 300 high leaves 600 to scroll. With anchors and pivot at the top
    // edge, anchoredPosition.y is the distance scrolled: 0 shows the top (position 1), 600 the
    // bottom (position 0).
    cr.SetAnchors({0, 1}, {1, 1});
    cr.SetPivot({0.5f, 1});
    cr.SetSizeDelta({0, 900});
    scroll->content = &cr;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);  // top shown
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(cr.anchoredPosition().y, 600.0f, 1e-3);
    UIInput::Drag(view, {0, 0}, {0, 5000});  // past the end: clamped
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
    // From 600 the content moves back to 300, and 1 - 300 / 600 = 0.5. An overshoot kept from the
    // previous drag would show here.
    UIInput::Drag(view, {0, 0}, {0, -300});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(Widgets, RaycastFindsTheTopmostGraphicUnderThePoint) {
    Image& back = ui::AddImage(*canvas, "Back", {400, 400});
    Image& front = ui::AddImage(*canvas, "Front", {100, 100});
    const Vector2 c = Canvas::ScreenSize() * 0.5f;
    auto hits = UIInput::RaycastAll(rt, c);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front.gameObject());
    front.raycastTarget = false;
    hits = UIInput::RaycastAll(rt, c + Vector2{150, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &back.gameObject());
}

struct MetricCase {
    std::string text;
    float width;
    std::vector<std::string> lines;
};

// "hello world" is 11 narrow characters, 55 px, so it just fits in 55 and breaks at 50, losing the
// space. A word wider than the line is cut, four letters to 20 px, and wide characters go two to
// 25 px. An empty line is kept, and width 0 turns wrapping off.
TEST(TextMetricRule, WrapsGreedilyByWordsAndWideCodePoints) {
    // Font size 10: narrow 5 px, wide 10 px.
    std::vector<MetricCase> cases = {
        {"hello world", 50, {"hello", "world"}},
        {"hello world", 55, {"hello world"}},
        {"hi you", 100, {"hi you"}},
        {"abcdefgh", 20, {"abcd", "efgh"}},
        {"早上好呀", 25, {"早上", "好呀"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"no wrap here", 0, {"no wrap here"}},
    };
    for (auto& c : cases) EXPECT_EQ(TextMetric::Wrap(c.text, 10, c.width), c.lines) << c.text;
    EXPECT_EQ(TextMetric::Width("ab\n早上好", 10), 30.0f);
    EXPECT_FLOAT_EQ(TextMetric::WrappedHeight("hello world", 10, 30), 2 * 12.0f);
    // A byte that cannot begin a UTF-8 sequence becomes U+FFFD and decoding goes on with the next
    // one. The literal is split because a is a hex digit and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(TextMetric::Decode("\xff"
                                 "a"),
              (std::u32string{0xFFFD, U'a'}));
}

TEST_F(Widgets, LayoutRebuildStacksChildrenAndFitsWrappedText) {
    Object& list = ui::Node(*canvas, "List", {200, 100});
    auto& lr = EnsureRect(list);
    lr.SetPivot({0.5f, 1});
    auto* group = list.AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 4;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandHeight = false;
    auto* fitter = list.AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text& a = ui::AddText(list, "A", "one two three four", 10);  // 90 px: one line
    Text& b = ui::AddText(list, "B", "早上好早上好早上好早上好早上好早上好早上好", 10);  // 210 px
    // Widths have to be settled before heights, because wrapping depends on them: each child gets
    // 200 - 10 - 10 = 180, and the wrapped heights then set the list's own height.
    LayoutRebuilder::ForceRebuildLayoutImmediate(lr);
    EXPECT_EQ(a.rectTransform().size().x, 180.0f);
    EXPECT_FLOAT_EQ(a.rectTransform().size().y, 12.0f);
    EXPECT_FLOAT_EQ(b.rectTransform().size().y, 24.0f);  // two lines at 180 px
    EXPECT_FLOAT_EQ(lr.size().y, 5 + 12 + 4 + 24 + 5);
    // A's top-left sits at the list's padding corner.
    Rect ar = a.rectTransform().worldRect(), lw = lr.worldRect();
    EXPECT_FLOAT_EQ(ar.x, lw.x + 10);
    EXPECT_FLOAT_EQ(ar.y + ar.height, lw.y + lw.height - 5);
    // An inactive child drops out together with its 4 px of spacing.
    b.gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(lr);
    EXPECT_FLOAT_EQ(lr.size().y, 5 + 12 + 5);
}

TEST_F(Widgets, GridPlacesCellsRowByRow) {
    Object& grid = ui::Node(*canvas, "Grid", {250, 100});
    auto* g = grid.AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    for (int i = 0; i < 3; ++i) ui::Node(grid, "c" + std::to_string(i));
    LayoutRebuilder::ForceRebuildLayoutImmediate(EnsureRect(grid));
    // Two cells and a gap take 210 of the 250 px; a third would need 320. So child 2 starts the
    // second row, one cell and one gap (60 px) down, and the two rows need 50 + 10 + 50 = 110.
    EXPECT_EQ(g->Columns(), 2);
    Rect gr = EnsureRect(grid).worldRect();
    Rect c2 = EnsureRect(*grid.children()[2]).worldRect();
    EXPECT_FLOAT_EQ(c2.x, gr.x);
    EXPECT_FLOAT_EQ(c2.y + c2.height, gr.y + gr.height - 60);
    EXPECT_FLOAT_EQ(g->PreferredHeight(), 110);
}
}  // namespace

namespace {
TEST(CanvasSize, FollowsTheScreenUnlessFixedAndAnchorsPlaceChildren) {
    engine::Runtime rt;
    engine::Screen::SetSize(800, 600);
    auto* root = rt.CreateObject("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto& corner = engine::ui::Node(*root, "Corner", {100, 50});
    auto& r = engine::EnsureRect(corner);
    // Anchor and pivot both sit at the top right, so the child's max corner follows the canvas's
    // max corner when the canvas changes size.
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 1});
    EXPECT_EQ(r.worldRect().max(), (engine::Vector2{800, 600}));
    canvas->SetSize({1000, 1000});
    EXPECT_EQ(r.worldRect().max(), (engine::Vector2{1000, 1000}));
    engine::Screen::SetSize(1080, 2400);
    // Drops the fixed 1000 x 1000 for the new screen size: 1080 - 100 = 980 and 2400 - 50 = 2350.
    canvas->FollowScreen();
    EXPECT_EQ(r.worldRect().min(), (engine::Vector2{980, 2350}));
    r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(r.size().x, 300);
}
}  // namespace

namespace {
TEST(Triggers, EntriesRunForTheirKindOnly) {
    engine::Runtime rt;
    auto* root = rt.CreateObject("Canvas");
    root->AddComponent<engine::Canvas>();
    auto& o = engine::ui::Node(*root, "Pad");
    auto* trig = o.AddComponent<engine::EventTrigger>();
    std::vector<std::string> got;
    for (auto kind :
         {engine::EventTriggerType::PointerDown, engine::EventTriggerType::PointerClick}) {
        engine::EventTrigger::Entry e;
        e.eventID = kind;
        // kind is captured by value because the loop variable is gone when the tap comes; got is
        // captured by reference and outlives the tap.
        e.callback.AddListener(
            [&got, kind](engine::PointerEventData&) { got.push_back(engine::EnumName(kind)); });
        trig->triggers.push_back(std::move(e));
    }
    engine::UIInput::Tap(o);
    EXPECT_EQ(got, (std::vector<std::string>{"PointerDown", "PointerClick"}));
}
}  // namespace
