#pragma once
// The scene builder of the screens: a screen's widget tree is data we author
// (content/screens/<name>.json), built into objects, widgets and components here.
//
// One node of the tree (every member optional):
//   {"name": "GoldBtn",                  object name (the root keeps the template's)
//    "active": false,                    its own active flag (true by default)
//    "size": [160, 60], "pos": [0, -40], rectangle size and anchored position
//    "text": "Hi", "key": "SettingTitle", "fontSize": 20,
//                                        a label; with "key" it is localised
//    "image": "gold_icon", "fill": 0.5,  a picture by sprite name; a fill makes it a bar
//    "button": "UIButton",               Button, UIButton or AnimatedButton
//    "onClick": "OnClickGoldBtn",        the handler a button (or toggle, drop-down) calls
//    "toggle": true,                     a toggle, on or off
//    "dropdown": ["English", "Korean"],  a drop-down with these entries
//    "canvasGroup": true,                a transparency group
//    "clip": {"name": "Show", "length": 0.5},  an animation clip (played by code)
//    "components": ["MainUI"],           components by kind (registered below)
//    "bind": "gold",                     hands this object to a field of the nearest
//                                        component at or above it that takes it (or
//                                        ["DanceRec", "ARActiveObjs"]: to several)
//    "children": [ ... ]}
//
// Fields and handlers are bound once the whole tree and its components exist: a
// name goes to the nearest component, from the node up to the root, whose
// IWidgetBindings takes it. A kind, field or handler nobody knows is a load error
// naming the node's path; the rest of the tree is still built.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/json_member.h"
#include "platform/engine/core/object.h"

/// A component that takes objects and handler names from a widget tree.
class IWidgetBindings {
  public:
    virtual ~IWidgetBindings() = default;
    /// Takes `o` as the field `name`; false when this component has no such field.
    virtual bool BindField(const std::string& /*name*/, engine::Object& /*o*/) { return false; }
    /// The action behind a handler name, or an empty function when it has none.
    virtual std::function<void()> Handler(const std::string& /*name*/) { return {}; }
};

/// Binds `Method` of `self` as a handler that runs while the component lives.
template <auto Method, class T>
std::function<void()> BindHandler(T* self) {
    engine::Handle<T> h(self);
    return [h] {
        if (T* t = h.get()) (t->*Method)();
    };
}

struct WidgetTree {
    using ComponentFactory = std::function<engine::Component*(engine::Object&)>;
    /// Makes components of `kind` available to trees; registering a kind again
    /// replaces it. The widget kinds of the framework are registered from the start.
    static void RegisterComponent(const std::string& kind, ComponentFactory make);
    static bool HasComponent(const std::string& kind);

    /// Builds the tree of `node` into `root` (the node is the root itself).
    static void Build(engine::Object& root, const engine::JsonAt& node);
    /// Parses `text` and builds it; false when it is no JSON object. Load errors go
    /// to `errors` (named after `source`).
    static bool BuildText(engine::Object& root, const std::string& text,
                          std::vector<std::string>* errors, const std::string& source);
    /// Reads and builds a file; a missing or unreadable file is logged as an error.
    static bool BuildFile(engine::Object& root, const std::string& path, const std::string& source);
};

/// The screens the app loads, in order: content/screens/screens.json,
/// {"screens": ["MainUI", "SettingUI", ...]}, each with its tree in
/// content/screens/<name>.json.
struct ScreenList {
    /// The names in the list; errors name the file and the field.
    static std::vector<std::string> Parse(const std::string& text, std::vector<std::string>* errors,
                                          const std::string& source = "screens/screens.json");
    /// The shipped list under `contentRoot` (none when missing, with an error line).
    static std::vector<std::string> Shipped(const std::string& contentRoot);
    /// The tree file of a listed screen.
    static std::string TreePath(const std::string& contentRoot, const std::string& name);
};
