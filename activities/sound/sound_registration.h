#pragma once
// The sound's registration: the music and sound effects' manager.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterActivitiesSound();
