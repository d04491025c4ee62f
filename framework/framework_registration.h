#pragma once
// The framework's registration: its managers' templates, the loading screen, the
// screens' widgets, the main canvas and the tutorial's overlay.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterFramework();
