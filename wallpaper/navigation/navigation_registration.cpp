/*
 * Runs the unit's three start-up steps: the screen id, the navigation template, then the widget
 * kinds.
 */
#include "wallpaper/navigation/navigation_registration.h"

#include "wallpaper/navigation/set_wallpaper_ui.h"
#include "wallpaper/navigation/wittingback_app_call_manager.h"

void RegisterWallpaperNavigation() {
    ScreenIds::Declare({UIEnum::SetWallpaper});
    WittingbackAppCallManager::RegisterTemplates();
    RegisterNavigationWidgets();
}
