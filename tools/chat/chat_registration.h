#pragma once
// The chat's registration: its manager and servers, and its screens.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterToolsChat();
