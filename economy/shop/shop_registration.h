#pragma once
// The skin shop's registration: the shop and its unlock dialog.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterEconomyShop();
