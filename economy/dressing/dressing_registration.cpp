/*
 * Registers a factory that calls SkinController::AddToModel, which gives a root its dresser.
 */
#include "economy/dressing/dressing_registration.h"

#include "character/role_template.h"
#include "economy/dressing/skin_controller.h"

void RegisterEconomyDressing() {
    RegisterRoleTemplate(
        [](engine::Object& root) -> IRoleDresser* { return SkinController::AddToModel(root); });
}
