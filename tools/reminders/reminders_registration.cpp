#include "tools/reminders/reminders_registration.h"

#include <memory>

#include "framework/core/service.h"
#include "tools/reminders/reminder_managers.h"
#include "tools/reminders/send_check_manager.h"

void RegisterToolsReminders() {
    ClockManager::RegisterTemplates();
    NoteManager::RegisterTemplates();
    SendCheckManager::RegisterTemplates();
    // The alarm pop-up's buttons reach the managers that ring.
    Service<IClockAndNoteLinks>::Bind(std::make_shared<ReminderButtonLinks>());
}
