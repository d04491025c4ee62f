/*
 * Turns due alarms and notes into bubbles with pop-up buttons, checked at every Update.
 * ClockManager takes due moments from its ClockSchedule, while NoteManager asks the stored list
 * for its first due note. Button presses come back through ReminderButtonLinks to ClockManager,
 * which moves the schedule on and closes the buttons. Both lists belong to the current local
 * record and may be absent, so callers test Datas() for null first.
 */
#include "tools/reminders/reminder_managers.h"

#include "character/model/alert_data.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/const_value.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/core/time_util.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "tools/clock/clock_and_note_ui.h"
#include "tools/clock/clock_datas.h"
#include "tools/notes/node_datas.h"

namespace {
// Gives the main role only while it can take an alert: nullptr without a manager or a role, and
// while the role is entering or leaving. ClockManager then lets the alarm pass, whereas
// NoteManager just tries again at its next Update.
Role* ReadyRole() {
    RoleManager* roles = RoleManager::Instance();
    Role* role = roles ? roles->mainRole() : nullptr;
    if (!role || role->isEnter() || role->isLeave()) return nullptr;
    return role;
}
}  // namespace

void ClockManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(
        {"ClockManager", [](engine::Object& root) { root.AddComponent<ClockManager>(); }});
}

ClockDatas* ClockManager::Datas() {
    static LocalDataManager::SectionCache<ClockDatas> cache;
    return LocalDataManager::CurrentSection("clockDatas", cache);
}

void ClockManager::OnInit() {
    EventManager::On(ListenerType::UpdateNextClock,
                     EventCallBack<>::Of<&ClockManager::UpdateNextClock>(this));
    // The first moment is computed here; later changes arrive through the event.
    UpdateNextClock();
}

void ReminderButtonLinks::PressDone() {
    if (ClockManager* m = ClockManager::Instance()) m->PressDone();
}

void ReminderButtonLinks::PressLater() {
    if (ClockManager* m = ClockManager::Instance()) m->PressLater();
}

void ReminderButtonLinks::PressNoteOk() {
    if (ClockManager* m = ClockManager::Instance()) m->PressNoteOk();
}

void ClockManager::OnDestroy() {
    // Must name the same method and object as the subscription in OnInit, or the event would keep
    // calling a destroyed manager.
    EventManager::Off(ListenerType::UpdateNextClock,
                      EventCallBack<>::Of<&ClockManager::UpdateNextClock>(this));
}

void ClockManager::UpdateNextClock() {
    if (ClockDatas* list = Datas()) schedule.UpdateNextClock(list->datas, TimeUtil::Now());
}

void ClockManager::AddMinites(int min) {
    schedule.AddMinites(min, TimeUtil::Now());
}

void ClockManager::Update() {
    ClockDatas* list = Datas();
    if (list && schedule.TakeDueMoment(list->datas, TimeUtil::Now())) {
        // A moment she cannot react to passes; the next one is already scheduled.
        if (Role* role = ReadyRole()) {
            // The open bubble is taken down before the alarm's own alert is sent below.
            if (role->isAlert()) role->HideAlert();
            ClockAndNoteUI::ShowClockOrNoteBtns(true);
            EventManager::Send<int>(RoleEvent::MouseDance, ConstValue::MainRoleId);
            auto data = AlertData::Get();
            data->alertType = AlertType::NONE;
            data->autoHideTime = 99;
            data->text = TimeUtil::FormatDateToStringHM(TimeUtil::Now()) + "!!!!!";
            EventManager::Send(RoleEvent::ShowAlert, data);
        } else {
            // Nobody can press done for it: the next moment is handed over at once.
            MLog::Log("alarm: she cannot react now; the moment passes");
            schedule.HandOverNext(list->datas, TimeUtil::Now());
        }
    }
    // The pop-up buttons close themselves after 2 s in the app view.
    if (ClockAndNoteUI::TickAutoClose(runtime().time().deltaTime, AppManager::isWallpaper())) {
        // isClock tells which buttons timed out. Closing by themselves counts as a press, so an
        // alarm nobody answers still hands over to the next moment.
        if (ClockAndNoteUI::isClock)
            PressDone();
        else
            PressNoteOk();
    }
}

void ClockManager::CloseButtons() {
    if (Role* role = RoleManager::Instance() ? RoleManager::Instance()->mainRole() : nullptr)
        if (role->isAlert()) role->HideAlert();
    ClockAndNoteUI::HideAllBtns();
}

void ClockManager::PressDone() {
    if (ClockDatas* list = Datas()) schedule.HandOverNext(list->datas, TimeUtil::Now());
    CloseButtons();
}

void ClockManager::PressLater() {
    // Pressed at 7:00, this makes 7:10 the next moment. HandOverNext is left out on purpose of the
    // delay: only done moves on to the next alarm.
    AddMinites(10);
    CloseButtons();
}

void ClockManager::PressNoteOk() {
    CloseButtons();
}

void NoteManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(
        {"NoteManager", [](engine::Object& root) { root.AddComponent<NoteManager>(); }});
}

NodeDatas* NoteManager::Datas() {
    static LocalDataManager::SectionCache<NodeDatas> cache;
    return LocalDataManager::CurrentSection("nodeDatas", cache);
}

void NoteManager::Update() {
    NodeDatas* list = Datas();
    if (!list || !ReadyRole()) return;
    NodeData* note = list->FirstDue(TimeUtil::Now());
    if (!note) return;
    const int id = note->id;
    auto data = AlertData::Get();
    data->alertType = AlertType::OK;
    data->text = note->text;
    // The note is looked up again by id: the list may have changed by then.
    data->OnAlert = [id] {
        // The note is completed when its bubble shows, not when OK is pressed. Until then it stays
        // open to FirstDue, and a note deleted meanwhile is skipped.
        if (NodeDatas* l = NoteManager::Datas())
            if (NodeData* n = l->Find(id)) n->SetComplete();
        Analytics().SendEvent("note_alert_alert");
    };
    data->OnClick = [](bool) { Analytics().SendEvent("note_alert_complete"); };
    EventManager::Send(RoleEvent::ShowAlert, data);
    // False selects the note's button instead of the alarm's pair.
    ClockAndNoteUI::ShowClockOrNoteBtns(false);
}
