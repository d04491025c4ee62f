#pragma once
// The base of every widget component, and the canvas group that sets the alpha,
// interactivity and touch blocking of a subtree.
//
// A widget keeps its rectangle in a RectTransform (added on first use).
#include "platform/engine/core/object.h"
#include "platform/engine/ui/layout.h"

namespace engine {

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

    /// Calls `f` on each enabled group that applies to `o`: on it and its parents, up
    /// to the level of one that ignores its parents' groups; `f` returns false to stop.
    template <class F>
    static void ForEachApplying(const Object& o, F&& f) {
        for (const Object* p = &o; p; p = p->parent()) {
            bool stop = false;
            for (auto* g : p->GetComponents<CanvasGroup>())
                if (g->enabled()) {
                    if (!f(*g)) return;
                    stop = stop || g->ignoreParentGroups;
                }
            if (stop) return;
        }
    }
};

}  // namespace engine
