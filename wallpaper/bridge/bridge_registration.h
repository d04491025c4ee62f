#pragma once
// The wallpaper bridge's registration: the host the framework asks for the phone's
// side (the wallpaper service, the launcher, the app's activity).

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterWallpaperBridge();
