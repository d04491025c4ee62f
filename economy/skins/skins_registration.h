#pragma once
// The skins' registration: the skin manager (her outfit record is its record).

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterEconomySkins();
