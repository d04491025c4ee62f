/*
 * Hands skin set-up to SkinManager, so callers need not include it.
 */
#include "economy/skins/skins_registration.h"

#include "economy/skins/skin_manager.h"

void RegisterEconomySkins() {
    SkinManager::RegisterTemplates();
}
