#pragma once
// The character's speech bubble, as she reaches it.
#include "character/role_links.h"

class AlertRoleBubble : public IRoleBubble {
  public:
    void CreateAlert(Role& role) override;
    bool AlertShows(const Role& role) const override;
    void ShowAlert(Role& role, const AlertData& data) override;
    void HideAlert(Role& role) override;
    void HideMainBtnsAlert(Role& role) override;
};
