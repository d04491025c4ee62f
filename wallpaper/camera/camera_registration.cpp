/*
 * Passes one start-up call on to the two classes that register the camera templates.
 */
#include "wallpaper/camera/camera_registration.h"

#include "wallpaper/camera/wallpaper_camera_controller.h"
#include "wallpaper/camera/wallpaper_util.h"

void RegisterWallpaperCamera() {
    WallPaperCameraController::RegisterTemplates();
    WallpaperUtil::RegisterTemplates();
}
