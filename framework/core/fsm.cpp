#include "framework/core/fsm.h"

#include "platform/engine/core/runtime.h"
#include "tools/clock/clock_and_note_ui.h"

namespace fsmdetail {
float FrameDeltaTime() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().deltaTime : 0.0f;
}
bool PopShowing() {
    return ClockAndNoteUI::IsPopShowing;
}
}  // namespace fsmdetail
