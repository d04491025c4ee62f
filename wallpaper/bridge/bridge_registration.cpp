/*
 * Binds one shared BridgeAppHost as the IAppHost service that framework code looks up.
 */
#include "wallpaper/bridge/bridge_registration.h"

#include <memory>

#include "framework/app/app_host.h"
#include "framework/core/service.h"
#include "wallpaper/bridge/bridge_app_host.h"

void RegisterWallpaperBridge() {
    Service<IAppHost>::Bind(std::make_shared<BridgeAppHost>());
}
