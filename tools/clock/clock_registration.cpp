/*
 * Hooks the alarms into the app: screen ids are declared before the pop-up template and screens
 * are registered, and the record section is added separately through a factory.
 */
#include "tools/clock/clock_registration.h"

#include <memory>

#include "framework/data/local_data_manager.h"
#include "tools/clock/clock_and_note_ui.h"
#include "tools/clock/clock_datas.h"
#include "tools/clock/clock_ui.h"

void RegisterToolsClock() {
    ScreenIds::Declare({UIEnum::Clock, UIEnum::ClockItem});
    ClockAndNoteUI::RegisterTemplates();
    RegisterClockScreens();
}

void RegisterClockRecordSection() {
    LocalDataManager::RegisterSection("clockDatas", [] { return std::make_unique<ClockDatas>(); });
}
