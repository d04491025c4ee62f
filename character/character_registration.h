#pragma once
// The character's registration: her manager and the mood value's widget kinds (the
// "Role" template itself comes with its dresser, from the dressing unit).

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterCharacter();
