/*
 * Lets an object react to pointer and submit events through a list of callbacks. Each handler
 * override passes its event and matching kind to Run, which calls the fitting entries in list
 * order. The pointer overrides forward the caller's event by reference, while submit builds its
 * own.
 */
#pragma once
// The event trigger: actions per pointer event kind on any object.
#include <vector>

#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/ui/ui_behaviour.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

/// Event kinds of an EventTrigger.
enum class EventTriggerType {
    // The values are written out, so reordering the lines does not change them. An entry runs only
    // for a kind that one of the overrides in EventTrigger passes to Run.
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
        // An entry whose kind is left unset reacts to clicks.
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
        // A submit has no pointer behind it, so callbacks get a default event whose position and
        // button say nothing about the user.
        PointerEventData e;
        Run(EventTriggerType::Submit, e);
    }

  private:
    void Run(EventTriggerType kind, PointerEventData& e) {
        // A callback may add or remove triggers, which would invalidate a loop over the member
        // itself. Changes therefore count from the next event: if the first of two matching
        // entries clears the list, the second still runs.
        auto snapshot = triggers;
        for (auto& t : snapshot)
            if (t.eventID == kind) t.callback.Invoke(e);
    }
};

}  // namespace engine
