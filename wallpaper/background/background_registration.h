#pragma once
// The background's registration: its manager, and the skin manager's way to it.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterWallpaperBackground();
