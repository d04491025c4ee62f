#pragma once
// The mini-game's registration: its link for the framework and its part of the back key.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterActivitiesTofu();
