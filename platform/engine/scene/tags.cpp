/*
 * Walks the object tree depth first from each root and gathers objects whose tag matches exactly.
 * Both searches share Collect: one stops at the first match, the other goes on through every
 * active branch.
 */
#include "platform/engine/scene/tags.h"

#include "platform/engine/core/runtime.h"

namespace engine {
namespace {

void Collect(Object* o, const std::string& tag, std::vector<Object*>& out, bool firstOnly) {
    // An inactive or destroyed object ends its branch, so its children are not looked at.
    if (!o->activeInHierarchy() || o->destroyed()) return;
    if (o->tag == tag) {
        out.push_back(o);
        if (firstOnly) return;
    }
    for (Object* c : o->children()) {
        // A match inside an earlier child's subtree ends the search among its siblings.
        if (firstOnly && !out.empty()) return;
        Collect(c, tag, out, firstOnly);
    }
}

}  // namespace

Object* FindWithTag(Runtime& rt, const std::string& tag) {
    std::vector<Object*> out;
    for (Object* root : rt.RootObjects()) {
        Collect(root, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<Object*> FindGameObjectsWithTag(Runtime& rt, const std::string& tag) {
    std::vector<Object*> out;
    for (Object* root : rt.RootObjects()) Collect(root, tag, out, false);
    return out;
}

}  // namespace engine
