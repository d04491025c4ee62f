/*
 * Declares the preview screen's id before the scene registration uses it.
 */
#include "activities/ar/ar_registration.h"

#include "activities/ar/ar_session.h"
#include "activities/ar/catch_screen.h"

void RegisterActivitiesAr() {
    ScreenIds::Declare({UIEnum::PreviewCaptureUI});
    RegisterARScenes();
}
