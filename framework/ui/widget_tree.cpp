/*
 * Turns JSON screen descriptions into engine objects in two passes, and reads the list of screens.
 * BuildNode creates objects, widgets and components depth first and queues field and handler names
 * as Pending records. Resolve works through that queue once the tree stands, so a name can reach a
 * component on any ancestor. BuildFile, BuildText and Build are layers over these passes, going
 * from path to text to parsed node. The table of component kinds is shared by every build, and bad
 * entries are collected as errors while building goes on around them.
 */
#include "framework/ui/widget_tree.h"

#include <filesystem>
#include <map>

#include "framework/core/mlog.h"
#include "framework/language/localized_text.h"
#include "framework/ui/ui_buttons.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"

namespace {
// The table is a function-local static, filled on first use, so a RegisterComponent call during
// another file's static initialisation already finds the built-in kinds in place.
std::map<std::string, WidgetTree::ComponentFactory>& Kinds() {
    static std::map<std::string, WidgetTree::ComponentFactory> kinds = [] {
        std::map<std::string, WidgetTree::ComponentFactory> k;
        k["UITextColor"] = [](engine::Object& o) { return o.AddComponent<UITextColor>(); };
        // A kind can preset values: this is the UITextColor component with its type already set to
        // Gold.
        k["GoldText"] = [](engine::Object& o) {
            auto* c = o.AddComponent<UITextColor>();
            c->type = UITextColorType::Gold;
            return c;
        };
        k["Outline"] = [](engine::Object& o) { return o.AddComponent<engine::Outline>(); };
        return k;
    }();
    return kinds;
}

// A binding waiting for the whole tree: a field or a handler of a node.
struct Pending {
    // Kept as a handle so that Resolve can skip a node that no longer exists.
    engine::Handle<engine::Object> node;
    std::string name;
    std::string path;  // of the node in the tree, for errors
    // Field goes to BindField; the other three look up a handler and differ in the widget event it
    // is attached to.
    enum { Field, Click, Toggle, Dropdown } what;
};

// Starts with the node's own components and follows parent links until they run out, so a nearer
// component shadows a farther one with the same handler name.
std::function<void()> FindHandler(engine::Object* o, const std::string& name) {
    for (; o; o = o->parent())
        for (auto* b : o->GetComponents<IWidgetBindings>())
            if (auto fn = b->Handler(name)) return fn;
    return {};
}

// Searches in the same order as FindHandler, but asking and binding are one step here: BindField
// may store the node, so the walk must end at the first component that returns true.
bool BindFieldUp(engine::Object& node, const std::string& name) {
    for (engine::Object* o = &node; o; o = o->parent())
        for (auto* b : o->GetComponents<IWidgetBindings>())
            if (b->BindField(name, node)) return true;
    return false;
}

// Gives no value for a missing, wrongly sized or non-numeric pair, and the caller then leaves the
// rectangle as it was. [160, 60] becomes a vector of 160 and 60; [160] is reported as an error.
std::optional<engine::Vector2> Pair(const engine::JsonAt& at) {
    if (!at.present()) return std::nullopt;
    auto items = at.Elements();
    if (items.size() != 2) {
        if (at.value()->is_array()) at.Error("expected two numbers");
        return std::nullopt;
    }
    auto x = items[0].Get<float>();
    auto y = items[1].Get<float>();
    if (!x || !y) return std::nullopt;
    return engine::Vector2{*x, *y};
}

// Fills an object the caller has already created, then recurses into its children. All levels
// append to the same pending list, so a parent's bindings come before those of its children.
void BuildNode(engine::Object& obj, const engine::JsonAt& node, std::vector<Pending>& pending,
               int depth) {
    if (!node.IsObject()) return;
    // Deeper than any screen needs: refused rather than followed.
    if (depth > 32) {
        // The root is depth 0, so depths 0 to 32 are built; a node at depth 33 keeps only the
        // object its parent made for it, and its children are not visited.
        node.Error("nested too deep");
        return;
    }
    auto& rect = engine::EnsureRect(obj);
    if (auto s = Pair(node["size"])) rect.SetSizeDelta(*s);
    if (auto p = Pair(node["pos"])) rect.SetAnchoredPosition(*p);

    if (node["text"].present() || node["key"].present()) {
        auto* t = obj.AddComponent<engine::Text>();
        t->text = node["text"].Or("");
        // The component's own size is the fallback, so a node without a font size keeps that
        // default.
        t->fontSize = node["fontSize"].Or(t->fontSize);
        // A label lets a touch through to what lies under it unless it asks for touches.
        t->raycastTarget = node["raycast"].Or(false);
        if (auto key = node["key"].Get<std::string>()) {
            // An unknown key leaves the label in place with its literal text and no LanguageUtil.
            if (auto k = engine::EnumFromName<LanguageEnum>(*key)) {
                obj.AddComponent<LanguageUtil>()->key = *k;
            } else {
                node["key"].Error("no text key named " + *key);
            }
        }
    }
    // Stays null when the node has no picture; the button and touch steps below test for that.
    engine::Image* image = nullptr;
    if (node["image"].present() || node["fill"].present()) {
        image = obj.AddComponent<engine::Image>();
        image->spriteName = node["image"].Or("");
        if (auto f = node["fill"].Get<float>()) {
            image->type = engine::Image::Type::Filled;
            image->fillMethod = engine::Image::FillMethod::Horizontal;
            // Keeps the bar between empty and full: 1.5 becomes 1 and -0.2 becomes 0.
            image->fillAmount = std::clamp(*f, 0.0f, 1.0f);
        }
    }
    if (auto kind = node["button"].Get<std::string>()) {
        if (*kind == "AnimatedButton") {
            obj.AddComponent<AnimatedButton>();
        } else if (*kind == "UIButton" || *kind == "Button") {
            engine::Button* b = *kind == "UIButton" ? obj.AddComponent<UIButton>()
                                                    : obj.AddComponent<engine::Button>();
            // May be null here; the touch-area step below then supplies a graphic.
            b->targetGraphic = image;
        } else {
            node["button"].Error("no button kind " + *kind);
        }
    }
    // A value of false still adds the toggle, switched off. The starting state is set without
    // notifying listeners.
    if (auto on = node["toggle"].Get<bool>())
        obj.AddComponent<engine::Toggle>()->SetIsOnWithoutNotify(*on);
    if (node["dropdown"].present()) {
        auto* d = obj.AddComponent<engine::Dropdown>();
        std::vector<std::string> entries;
        for (const auto& e : node["dropdown"].Elements())
            if (auto s = e.Get<std::string>()) entries.push_back(*s);
        d->AddOptions(entries);
    }
    // A control takes touches through a graphic of its own; a picture that is not a
    // control lets them through to what lies under it unless it asks for them.
    const bool control =
        obj.GetComponent<engine::Selectable>() || obj.GetComponent<engine::IPointerClickHandler>();
    // Components from the node's own list are added further down, so they do not count towards
    // being a control here.
    if (image) image->raycastTarget = control || node["raycast"].Or(false);
    // A control with no graphic gets an image with alpha 0, which is invisible but gives touches
    // something to land on.
    if (control && !obj.GetComponent<engine::Graphic>()) {
        auto* hit = obj.AddComponent<engine::Image>();
        hit->color.a = 0;
        if (auto* b = obj.GetComponent<engine::Button>(); b && !b->targetGraphic)
            b->targetGraphic = hit;
    }
    if (node["canvasGroup"].Or(false)) obj.AddComponent<engine::CanvasGroup>();
    if (node["clip"].present() && node["clip"].IsObject()) {
        engine::FaceClip clip;
        clip.name = node["clip"]["name"].Or("Show");
        // A missing length means 1 and a negative one becomes 0.
        clip.length = std::max(0.0f, node["clip"]["length"].Or(1.0f));
        clip.loop = false;
        auto* player = obj.AddComponent<engine::ClipPlayer>();
        player->AddClip(clip);
        player->SetClip(clip.name);
    }
    for (const auto& c : node["components"].Elements()) {
        auto kind = c.Get<std::string>();
        if (!kind) continue;
        auto it = Kinds().find(*kind);
        if (it == Kinds().end()) {
            c.Error("no component kind " + *kind);
            continue;
        }
        // The factory attaches the component itself, so its return value is not needed.
        it->second(obj);
    }
    // One field name, or several (a button that is also one of a list).
    if (node["bind"].present() && node["bind"].value()->is_array()) {
        // Each name is queued separately, so two names in one list may be taken by different
        // components.
        for (const auto& b : node["bind"].Elements())
            if (auto name = b.Get<std::string>())
                pending.push_back({obj.handle(), *name, node.path(), Pending::Field});
    } else if (auto b = node["bind"].Get<std::string>()) {
        pending.push_back({obj.handle(), *b, node.path(), Pending::Field});
    }
    // Toggle is tested before drop-down, and a click is what remains, so a node with both a toggle
    // and a button has its handler attached to the toggle.
    if (auto h = node["onClick"].Get<std::string>()) {
        auto what = obj.GetComponent<engine::Toggle>()     ? Pending::Toggle
                    : obj.GetComponent<engine::Dropdown>() ? Pending::Dropdown
                                                           : Pending::Click;
        pending.push_back({obj.handle(), *h, node.path(), what});
    }

    for (const auto& child : node["children"].Elements()) {
        if (!child.IsObject()) continue;
        auto name = child["name"].Or("Node");
        engine::Object* c = obj.runtime().CreateObject(name, &obj);
        BuildNode(*c, child, pending, depth + 1);
        // Applied after the child's subtree is built, and it sets only the child's own flag.
        if (!child["active"].Or(true)) c->SetActive(false);
    }
}

// Errors are raised on the root node, so the path saved with each record is put into the message
// to show which node is meant.
void Resolve(const std::vector<Pending>& pending, const engine::JsonAt& root) {
    for (const auto& p : pending) {
        engine::Object* o = p.node.get();
        if (!o) continue;
        const std::string where = p.path.empty() ? "(root)" : p.path;
        if (p.what == Pending::Field) {
            if (!BindFieldUp(*o, p.name)) root.Error(where + ": no field named " + p.name);
            continue;
        }
        auto fn = FindHandler(o, p.name);
        if (!fn) {
            root.Error(where + ": no handler named " + p.name);
            continue;
        }
        if (p.what == Pending::Toggle) {
            // Handlers take no arguments, so the new value is dropped; the drop-down below does
            // the same with its index.
            o->GetComponent<engine::Toggle>()->onValueChanged.AddListener([fn](bool) { fn(); });
        } else if (p.what == Pending::Dropdown) {
            o->GetComponent<engine::Dropdown>()->onValueChanged.AddListener([fn](int) { fn(); });
        } else if (auto* ab = o->GetComponent<AnimatedButton>()) {
            ab->onClick.AddListener(fn);
        } else if (auto* b = o->GetComponent<engine::Button>()) {
            b->onClick.AddListener(fn);
        } else {
            // Reached when the handler exists but the node has nothing to trigger it, such as a
            // plain picture with onClick.
            root.Error(where + ": onClick on a node without a button");
        }
    }
}
}  // namespace

// Kinds are looked up while a tree is built, so register one before building a tree that names it;
// trees already built are unaffected.
void WidgetTree::RegisterComponent(const std::string& kind, ComponentFactory make) {
    Kinds()[kind] = std::move(make);
}

bool WidgetTree::HasComponent(const std::string& kind) {
    return Kinds().count(kind) > 0;
}

// The root's active flag comes last, after all bindings are resolved.
void WidgetTree::Build(engine::Object& root, const engine::JsonAt& node) {
    std::vector<Pending> pending;
    BuildNode(root, node, pending, 0);
    Resolve(pending, node);
    if (node.IsObject() && !node["active"].Or(true)) root.SetActive(false);
}

// Parsing runs with exceptions off, so malformed text shows up as a discarded document. The
// caller's error list is replaced, not extended, and true can still come with errors about single
// nodes.
bool WidgetTree::BuildText(engine::Object& root, const std::string& text,
                           std::vector<std::string>* errors, const std::string& source) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    engine::JsonErrors found(source);
    if (doc.is_discarded() || !doc.is_object()) {
        found.Add("", "not a JSON object");
        if (errors) *errors = found.list();
        return false;
    }
    Build(root, engine::JsonAt(doc, found));
    if (errors) *errors = found.list();
    return true;
}

// Only path is opened; source merely names the file in messages. The root is left untouched when
// the file cannot be read.
bool WidgetTree::BuildFile(engine::Object& root, const std::string& path,
                           const std::string& source) {
    auto text = engine::ReadFile(path);
    if (!text) {
        MLog::Error("screen data missing: " + source);
        return false;
    }
    std::vector<std::string> errors;
    bool ok = BuildText(root, *text, &errors, source);
    for (const auto& e : errors) MLog::Error(e);
    return ok;
}

// Keeps file order and duplicates. A bad entry is dropped without losing the others, and a
// document that is no object gives an empty list.
std::vector<std::string> ScreenList::Parse(const std::string& text,
                                           std::vector<std::string>* errors,
                                           const std::string& source) {
    std::vector<std::string> names;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    engine::JsonErrors found(source);
    if (doc.is_discarded() || !doc.is_object()) {
        found.Add("", "not a JSON object");
    } else {
        const engine::JsonAt root(doc, found);
        for (const auto& e : root["screens"].Elements()) {
            auto name = e.Get<std::string>();
            if (!name) continue;
            // A name becomes a file name: only plain names are taken.
            bool plain = !name->empty() && name->find_first_of("/\\.") == std::string::npos;
            // "MainUI" passes, while "a/b", "MainUI.json" and an empty name are reported and
            // skipped.
            if (!plain) {
                e.Error("not a plain screen name");
                continue;
            }
            names.push_back(*name);
        }
    }
    if (errors) *errors = found.list();
    return names;
}

std::vector<std::string> ScreenList::Shipped(const std::string& contentRoot) {
    auto text = engine::ReadFile(std::filesystem::path(contentRoot) / "screens" / "screens.json");
    if (!text) {
        MLog::Error("screen list missing: screens/screens.json");
        return {};
    }
    std::vector<std::string> errors;
    auto names = Parse(*text, &errors);
    for (const auto& e : errors) MLog::Error(e);
    return names;
}

// Joins the name as given and relies on Parse having filtered it. With root "content", "MainUI"
// leads to MainUI.json in content/screens.
std::string ScreenList::TreePath(const std::string& contentRoot, const std::string& name) {
    return (std::filesystem::path(contentRoot) / "screens" / (name + ".json")).string();
}
