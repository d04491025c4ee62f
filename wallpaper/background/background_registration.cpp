#include "wallpaper/background/background_registration.h"

#include <memory>

#include "framework/core/service.h"
#include "wallpaper/background/background_manager.h"

void RegisterWallpaperBackground() {
    BackgroundManager::RegisterTemplates();
    Service<ISkinBackgrounds>::Bind(std::make_shared<BackgroundLinks>());
}
