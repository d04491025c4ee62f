#pragma once
// The weather's registration: its screen's template.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterToolsWeather();
