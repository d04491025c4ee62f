#pragma once
// What the framework's main screen asks of the features above it: whether the
// character has left, and the dance room. The composition root binds it; the
// defaults answer as an app without those features: she is present and there is
// no dance room to open.
#include "framework/core/mlog.h"
#include "framework/core/service.h"

class IMainScreenLinks {
  public:
    virtual ~IMainScreenLinks() = default;
    /// The main character has left the screen.
    virtual bool IsMainRoleLeave() const { return false; }
    virtual void ShowDanceRoom() { MLog::Log("dance room not present"); }
    /// The skin manager is up (with the record and the tutorial, the main screen's
    /// mini-game button then stays hidden).
    virtual bool IsSkinManagerUp() const { return false; }
};

inline IMainScreenLinks& MainScreenLinks() {
    return Service<IMainScreenLinks>::Get();
}
