#pragma once
// The dressing's registration: the character's "Role" template, dressed by this
// unit's skin controller.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterEconomyDressing();
