#pragma once
// What the chat screens ask of the features built above them: the daily sign-in
// panel that the first close of the chat asks for. The composition root binds an
// implementation; until then the request is only logged.
#include "framework/core/service.h"

class IChatLinks {
  public:
    virtual ~IChatLinks() = default;
    /// Opens the daily sign-in panel (the gold feature's).
    virtual void ShowDailyPanel() {}
};
