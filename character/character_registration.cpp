/*
 * Registers the role manager's templates first, then the value items.
 */
#include "character/character_registration.h"

#include "character/mood_value_items.h"
#include "character/role_manager.h"

void RegisterCharacter() {
    RoleManager::RegisterTemplates();
    RegisterValueItems();
}
