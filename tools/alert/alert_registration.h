#pragma once
// The speech bubble's registration: its manager, and the bubble as the character
// reaches it.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterToolsAlert();
