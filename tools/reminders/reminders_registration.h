#pragma once
// The reminders' registration: the alarms' and notes' managers while the program
// runs, and the check that sends what is due.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterToolsReminders();
