#pragma once
// The gold features' registration: the gold shop and its coin fly, the wheel, the
// offline chest, the food shop and the sign-in.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterEconomyGold();
