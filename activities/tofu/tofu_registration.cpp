/*
 * Passes the app's registration call on to `RegisterTofu`.
 */
#include "activities/tofu/tofu_registration.h"

#include "activities/tofu/tofu_manager.h"

void RegisterActivitiesTofu() {
    RegisterTofu();
}
