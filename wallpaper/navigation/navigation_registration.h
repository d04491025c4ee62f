#pragma once
// The wallpaper navigation's registration: the deferred navigation's manager and the
// set-wallpaper screen's widget kinds.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterWallpaperNavigation();
