#pragma once
// The alarms' registration: the alarm and note pop-up and the alarm screens.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterToolsClock();
/// Adds the alarms' section ("clockDatas") to the local record; the composition root
/// lists the sections in the record's order.
void RegisterClockRecordSection();
