#include "tools/clock/clock_and_note_ui.h"

#include "framework/app/app_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"

void ClockAndNoteUI::ShowClockOrNoteBtns(bool clock) {
    isClock = clock;
    IsPopShowing = true;
}

void ClockAndNoteUI::HideAllBtns() {
    autoCloseTimer = 2;
    IsPopShowing = false;
    EventManager::Send<int>(RoleEvent::Idle, ConstValue::MainRoleId);
    if (AppManager* app = AppManager::Instance()) app->ClosePopActivity();
}

bool ClockAndNoteUI::TickAutoClose(float deltaTime, bool isWallpaper) {
    if (!IsPopShowing) return false;
    autoCloseTimer -= deltaTime;
    return autoCloseTimer <= 0 && !isWallpaper;
}
