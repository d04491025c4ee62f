#pragma once
// Events of the placement scenes. Sent without arguments; nothing opens a
// placement scene in this build, so nothing sends them yet.

enum class AREvent {
    OpenARScene = 0,
    CloseARScene = 1,
};
