#pragma once
// The notes' registration: the note screens.

/// Registers what the unit adds to the app; the composition root calls it once.
void RegisterToolsNotes();
/// Adds the notes' section ("nodeDatas") to the local record; the composition root
/// lists the sections in the record's order.
void RegisterNotesRecordSection();
