#pragma once
// The SDK wrappers' registration: the managers "UmengManager", "AdManager" (with the
// daily ad count beside it) and "GooglePlayServiceManager", and the framework's
// analytics and SDK start-up calls they answer.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterEconomySdk();
