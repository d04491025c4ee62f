#include "tools/reminders/reminders_registration.h"

#include "tools/reminders/reminder_managers.h"
#include "tools/reminders/send_check_manager.h"

void RegisterToolsReminders() {
    ClockManager::RegisterTemplates();
    NoteManager::RegisterTemplates();
    SendCheckManager::RegisterTemplates();
}
