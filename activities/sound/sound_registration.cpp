/*
 * Only forwards the app's registration call to the music manager's templates.
 */
#include "activities/sound/sound_registration.h"

#include "activities/sound/music_manager.h"

void RegisterActivitiesSound() {
    MusicManager::RegisterTemplates();
}
