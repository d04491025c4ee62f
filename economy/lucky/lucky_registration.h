#pragma once
// The lucky chances' registration: their screens and manager, whose video reward the
// ad manager's start subscribes.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterEconomyLucky();
