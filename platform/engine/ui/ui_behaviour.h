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
};

}  // namespace engine
