/*
 * Adds the dance room to the app through the manager's template.
 */
#include "activities/dance/dance_registration.h"

#include "activities/dance/dance_room_manager.h"

void RegisterActivitiesDance() {
    DanceRoomManager::RegisterTemplates();
}
