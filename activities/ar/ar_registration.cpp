#include "activities/ar/ar_registration.h"

#include "activities/ar/ar_session.h"

void RegisterActivitiesAr() {
    RegisterARScenes();
}
