// Animator controllers (AnimatorController::Parse), then an animator playing the
// controller for a few frames with its bools and triggers switched, as the
// character's state machine does.
#include "fuzz/fuzz_check.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/runtime.h"

// Ends early on a refused input; an accepted one has its state links checked before it is played
// for eight frames.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept across inputs, which is why the object made for each input is destroyed at the end.
    static engine::Runtime* rt = new engine::Runtime();
    std::string error;
    auto controller = engine::AnimatorController::Parse(FuzzText(data, size), &error);
    if (!controller) {
        FuzzCheck(!error.empty(), "a refused controller has a reason");
        return 0;
    }
    // "Any" is accepted as a source without being a state, but a target must always exist.
    for (auto& t : controller->transitions)
        FuzzCheck(controller->FindState(t.to) && (t.from == "Any" || controller->FindState(t.from)),
                  "transitions join known states");
    FuzzCheck(controller->defaultState.empty() || controller->FindState(controller->defaultState),
              "the default state is known");

    engine::Object* obj = rt->CreateObject("Role");
    auto* animator = obj->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // Empty receivers give every clip event a function to call.
    for (auto& [name, clip] : controller->clips)
        for (auto& e : clip->events) animator->AddEventReceiver(e.function, [] {});
    for (int frame = 0; frame < 8; ++frame) {
        // Bools are true on even frames; triggers fire on frames 0, 3 and 6.
        for (auto& p : controller->parameters) {
            if (p.type == engine::AnimatorParameterType::Bool)
                animator->SetBool(p.name, frame % 2 == 0);
            else if (p.type == engine::AnimatorParameterType::Trigger && frame % 3 == 0)
                animator->SetTrigger(p.name);
        }
        // Frame 4 jumps 2.5 seconds, the others a sixtieth, so both long and short steps are
        // covered.
        animator->Advance(frame == 4 ? 2.5f : 1.0f / 60.0f);
    }
    rt->DestroyImmediate(obj);
    return 0;
}
