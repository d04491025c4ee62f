#pragma once
// The camera's registration: its aim at her and the wallpaper's helper.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterWallpaperCamera();
