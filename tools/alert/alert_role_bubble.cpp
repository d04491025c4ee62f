/*
 * Passes a character's bubble requests on to the AlertUI held in role.alert. CreateAlert() has to
 * fill that handle first; while it gives null, ShowAlert() logs a warning, the hide calls do
 * nothing and AlertShows() answers false.
 */
#include "tools/alert/alert_role_bubble.h"

#include "character/role.h"
#include "framework/core/mlog.h"
#include "tools/alert/alert_manager.h"
#include "tools/alert/alert_ui.h"

void AlertRoleBubble::CreateAlert(Role& role) {
    AlertManager* manager = AlertManager::Instance();
    if (!manager) {
        MLog::Warn("Role: no AlertManager, she has no speech bubble");
        return;
    }
    role.alert = engine::Handle<AlertUI>(manager->CreateAlert(&role));
}

// A bubble of kind NONE counts as not showing even while it is on screen.
bool AlertRoleBubble::AlertShows(const Role& role) const {
    AlertUI* bubble = role.alert.get();
    return bubble && bubble->isAlert();
}

void AlertRoleBubble::ShowAlert(Role& role, const AlertData& data) {
    AlertUI* bubble = role.alert.get();
    if (!bubble) {
        MLog::Warn("Role: no speech bubble to show");
        return;
    }
    bubble->ShowAlert(data);
}

void AlertRoleBubble::HideAlert(Role& role) {
    if (AlertUI* bubble = role.alert.get()) bubble->Hide();
}

void AlertRoleBubble::HideMainBtnsAlert(Role& role) {
    if (AlertUI* bubble = role.alert.get()) bubble->HideMainBtns();
}
