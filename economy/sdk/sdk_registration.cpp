/*
 * Registers the three manager templates and binds the analytics and SDK services to their
 * wrappers, so that the framework reaches the SDKs through Service without naming their classes.
 */
#include "economy/sdk/sdk_registration.h"

#include <memory>

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/google_play_service_manager.h"
#include "economy/sdk/sdk_services.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/core/service.h"

void RegisterEconomySdk() {
    UmengManager::RegisterTemplates();
    AdManager::RegisterTemplates();
    GooglePlayServiceManager::RegisterTemplates();
    Service<IAnalytics>::Bind(std::make_shared<WrapperAnalytics>());
    Service<IAppSdks>::Bind(std::make_shared<WrapperSdks>());
}
