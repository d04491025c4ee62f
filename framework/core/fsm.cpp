/*
 * Supplies the state machines' frame time, or zero without a current runtime.
 */
#include "framework/core/fsm.h"

#include "platform/engine/core/runtime.h"

namespace fsmdetail {
float FrameDeltaTime() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().deltaTime : 0.0f;
}
}  // namespace fsmdetail
