/*
 * Builds widget trees from JSON text and checks the objects made, the fields and handlers bound to
 * a component, and the errors reported. Panel stands for a screen's own component: the builder
 * offers it names through BindField and Handler, and its answers decide whether a name is bound or
 * becomes an error. The tests go through Build, which leaves the result in ok and errors. The last
 * two tests cover the list of screen names, and that each name on the shipped list has a tree that
 * can be built.
 */
#include "framework/ui/widget_tree.h"

#include <gtest/gtest.h>

#include "framework/language/localized_text.h"
#include "framework/ui/ui_buttons.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"

namespace {

// A component that takes two fields and one handler, and records the handler.
class Panel : public engine::Component, public IWidgetBindings {
  public:
    engine::Handle<engine::Object> title;
    std::vector<engine::Handle<engine::Object>> items;
    int clicks = 0;
    // Returning false says the name is not one of this component's; with no other taker in the
    // tree, the builder reports it as "no field named ...".
    bool BindField(const std::string& name, engine::Object& o) override {
        if (name == "title")
            title = o.handle();
        else if (name == "items")
            items.push_back(o.handle());
        else
            return false;
        return true;
    }
    std::function<void()> Handler(const std::string& name) override {
        if (name == "OnClick") return [this] { ++clicks; };
        // An empty function is the answer for an unknown name and leads to the "no handler named
        // ..." error.
        return {};
    }
};

class Trees : public ::testing::Test {
  protected:
    // The JSON names components by string, so TestPanel has to be registered before a tree that
    // uses it is built.
    void SetUp() override {
        WidgetTree::RegisterComponent("TestPanel",
                                      [](engine::Object& o) { return o.AddComponent<Panel>(); });
    }
    // Makes a new root in the same runtime on each call, so a test may build several trees; ok and
    // errors then describe the latest call.
    engine::Object& Build(const std::string& json) {
        engine::Object* root = rt.CreateObject("Screen");
        ok = WidgetTree::BuildText(*root, json, &errors, "test.json");
        return *root;
    }
    engine::Runtime rt;
    std::vector<std::string> errors;
    bool ok = false;
};

TEST_F(Trees, BuildsWidgetsBindsFieldsAndHandlersToTheNearestTaker) {
    engine::Object& root = Build(R"({"components": ["TestPanel"], "children": [
        {"name": "Title", "key": "SettingTitle", "bind": "title", "size": [300, 40], "pos": [0, 10]},
        {"name": "A", "button": "UIButton", "onClick": "OnClick", "bind": ["items"], "image": "a"},
        {"name": "Bar", "fill": 1.5, "bind": "items", "active": false},
        {"name": "Pick", "dropdown": ["x", "y"], "onClick": "OnClick"},
        {"name": "Flag", "toggle": true, "onClick": "OnClick"}
    ]})");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* panel = root.GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title.get(), root.Find("Title"));
    // Two entries: A gives its bind as an array and Bar as a plain string, and both forms are
    // taken.
    EXPECT_EQ(panel->items.size(), 2u);
    EXPECT_NE(root.Find("Title")->GetComponent<LanguageUtil>(), nullptr);
    EXPECT_EQ(root.Find("Title")->GetComponent<engine::RectTransform>()->sizeDelta().x, 300);
    EXPECT_NE(root.Find("A")->GetComponent<UIButton>(), nullptr);
    EXPECT_FALSE(root.Find("Bar")->activeSelf());
    EXPECT_EQ(root.Find("Bar")->GetComponent<engine::Image>()->fillAmount, 1);  // held in 0..1
    EXPECT_TRUE(engine::UIInput::Tap(*root.Find("A")));
    root.Find("Pick")->GetComponent<engine::Dropdown>()->Choose(1);
    root.Find("Flag")->GetComponent<engine::Toggle>()->SetIsOn(false);
    // One click each from the tap, the dropdown choice and the toggle change. Flag starts switched
    // on, and setting that while building does not count as a click.
    EXPECT_EQ(panel->clicks, 3);
}

TEST_F(Trees, UnknownNamesAreLoadErrorsNamingTheNodeAndTheRestIsBuilt) {
    engine::Object& root = Build(R"({"components": ["TestPanel", "NoSuchKind"], "children": [
        {"name": "A", "button": "UIButton", "onClick": "Missing"},
        {"name": "B", "bind": "nothing", "key": "NoSuchKey"},
        {"name": "C", "size": "big", "children": [{"name": "D", "button": "Round"}]}
    ]})");
    // A wrong name or value does not make the build fail: ok stays true and the problems are found
    // in errors, each with the path of its node.
    ASSERT_TRUE(ok);
    const std::vector<std::string> expected = {
        "test.json: components[1]: no component kind NoSuchKind",
        "test.json: children[1].key: no text key named NoSuchKey",
        "test.json: children[2].size: expected an array, found \"big\"",
        "test.json: children[2].children[0].button: no button kind Round",
        "test.json: children[0]: no handler named Missing",
        "test.json: children[1]: no field named nothing",
    };
    for (const auto& e : expected)
        EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
    // C has a bad size and D an unknown button kind, yet both nodes exist.
    EXPECT_NE(root.Find("C/D"), nullptr);
}

TEST_F(Trees, TextThatIsNoObjectBuildsNothing) {
    for (const char* text : {"", "[1, 2]", "{\"children\": ", "null"}) {
        engine::Object& root = Build(text);
        EXPECT_FALSE(ok) << text;
        EXPECT_TRUE(root.children().empty());
    }
}

TEST_F(Trees, NestingBeyondAnyScreenIsRefused) {
    std::string deep = R"({"name": "n"})";
    // Wraps the first node 40 times, which gives 41 levels. Too deep a tree is reported in errors,
    // while ok stays true.
    for (int i = 0; i < 40; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    Build(deep);
    ASSERT_TRUE(ok);
    bool refused = false;
    for (const auto& e : errors) refused |= e.find("nested too deep") != std::string::npos;
    EXPECT_TRUE(refused);
}

TEST(ScreenListFile, TakesPlainNamesOnly) {
    std::vector<std::string> errors;
    auto names = ScreenList::Parse(
        R"({"screens": ["MainUI", "../etc/passwd", "a/b", "", 3, "SettingUI"]})", &errors);
    // The two plain names are kept in their order, and each of the other four entries gives one
    // error. SettingUI comes last, so a refused entry does not stop the reading.
    EXPECT_EQ(names, (std::vector<std::string>{"MainUI", "SettingUI"}));
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_TRUE(ScreenList::Parse("not json", &errors).empty());
    // The same vector held four errors before this call, so Parse starts its list afresh and does
    // not add to it.
    EXPECT_EQ(errors.size(), 1u);
}

TEST(ScreenListFile, TheShippedListNamesScreensWhoseTreesExist) {
    engine::Runtime rt;
    auto names = ScreenList::Shipped(rt.contentRoot());
    EXPECT_NE(std::find(names.begin(), names.end(), "MainUI"), names.end());
    // Each listed name is built on its own root, and a failure prints the name, so one broken tree
    // does not hide the others.
    for (const auto& n : names) {
        engine::Object* root = rt.CreateObject(n);
        EXPECT_TRUE(
            WidgetTree::BuildFile(*root, ScreenList::TreePath(rt.contentRoot(), n), n + ".json"))
            << n;
    }
}

}  // namespace
