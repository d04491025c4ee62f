#include "platform/engine/ui/widget_builders.h"

#include <map>

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace engine {

namespace ui {
Object& Node(Object& parent, const std::string& name, Vector2 size) {
    Object* o = parent.runtime().CreateObject(name, &parent);
    EnsureRect(*o).SetSizeDelta(size);
    return *o;
}
Text& AddText(Object& parent, const std::string& name, const std::string& text, int fontSize) {
    Object& o = Node(parent, name, {160, 30});
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->raycastTarget = false;  // a label: touches go through to what lies under it
    return *t;
}
Image& AddImage(Object& parent, const std::string& name, Vector2 size) {
    Object& o = Node(parent, name, size);
    return *o.AddComponent<Image>();
}
namespace {
// Buttons built by code take the next cell of a grid over their tree (three
// columns, rows from the top), so that two of them never sit on one point and a
// finger can reach each; a screen that places a button itself moves it after.
std::map<const Object*, int>& GridCells() {
    static PerRuntime<std::map<const Object*, int>> cells;
    return *cells;
}
// The cell is a point of the tree's own space (its root's centre at the origin),
// turned into a position in the parent.
Vector2 NextCell(const Object& parent) {
    // The tree is the one right under a canvas (a screen), or the whole tree.
    const Object* root = &parent;
    while (root->parent() && !root->parent()->GetComponent<Canvas>()) root = root->parent();
    const int n = GridCells()[root]++;
    constexpr int kColumns = 3, kRows = 11;
    const int col = n % kColumns, row = (n / kColumns) % kRows;
    const Vector2 cell{static_cast<float>((col - 1) * 340), static_cast<float>(800 - row * 160)};
    // Rectangles centred in their parents: the offsets are their anchored positions
    // (which stay what they are when a parent's own rectangle is laid out later).
    Vector2 offset{};
    for (const Object* p = &parent; p && p != root; p = p->parent())
        if (auto* r = p->GetComponent<RectTransform>()) offset = offset + r->anchoredPosition();
    return {cell.x - offset.x, cell.y - offset.y};
}
}  // namespace

Button& AddButton(Object& parent, const std::string& name, Vector2 size) {
    Object& o = Node(parent, name, size);
    EnsureRect(o).SetAnchoredPosition(NextCell(parent));
    auto* img = o.AddComponent<Image>();
    auto* b = o.AddComponent<Button>();
    b->targetGraphic = img;
    return *b;
}
}  // namespace ui

}  // namespace engine
