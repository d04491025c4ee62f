#pragma once
// The dance room's registration: its manager.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterActivitiesDance();
