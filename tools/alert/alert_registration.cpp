/*
 * Declares the AlertUI screen id, registers the manager's templates and binds AlertRoleBubble as
 * the shared IRoleBubble service.
 */
#include "tools/alert/alert_registration.h"

#include <memory>

#include "character/role_links.h"
#include "framework/core/service.h"
#include "tools/alert/alert_manager.h"
#include "tools/alert/alert_role_bubble.h"

void RegisterToolsAlert() {
    ScreenIds::Declare({UIEnum::AlertUI});
    AlertManager::RegisterTemplates();
    Service<IRoleBubble>::Bind(std::make_shared<AlertRoleBubble>());
}
