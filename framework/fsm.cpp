/*
 * Reads two outside values for the state machine: frame time, 0 without a runtime, and
 * ClockAndNoteUI's pop flag.
 */
#include "framework/fsm.h"

#include "platform/engine/runtime.h"
#include "tools/clock_and_note_ui.h"

namespace fsmdetail {
float FrameDeltaTime() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().deltaTime : 0.0f;
}
bool PopShowing() {
    return ClockAndNoteUI::IsPopShowing;
}
}  // namespace fsmdetail
