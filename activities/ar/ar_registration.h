#pragma once
// The placement scenes' registration: the scenes, their objects and the capture
// preview screen.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterActivitiesAr();
