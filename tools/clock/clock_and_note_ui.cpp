/*
 * Shows either an alarm's two buttons or a note's single one, driven by static flags kept per
 * runtime. Showing and hiding change the flags and then sync the button objects at once; Update
 * repeats that sync, so flags set before the instance exists still take effect. Presses are
 * checked against the flags and passed on to the bound links service, which decides what they do.
 */
#include "tools/clock/clock_and_note_ui.h"

#include "framework/app/app_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"
#include "tools/clock/clock_and_note_links.h"

namespace {
// Lets the static methods reach the instance's Sync. With no instance yet it does nothing, and the
// flags wait for the first Update.
void Sync() {
    if (ClockAndNoteUI::IsInit()) ClockAndNoteUI::Instance()->Sync();
}
// Sync runs on every Update, so SetActive is called only on a real change; an empty handle is
// skipped.
void SetShown(const engine::Handle<engine::Object>& h, bool shown) {
    if (engine::Object* o = h.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void ClockAndNoteUI::RegisterTemplates() {
    using namespace engine;
    TemplateRegistry::Register({"ClockAndNoteUI", [](Object& o) {
                                    // Over the screens: the pop-up shows on the wallpaper and in
                                    // the app view.
                                    o.AddComponent<Canvas>()->sortingOrder = 50;
                                    auto* ui = o.AddComponent<ClockAndNoteUI>();
                                    Object& clock = ui::Node(o, "ClockBtns", {600, 120});
                                    EnsureRect(clock).SetAnchoredPosition({0, -600});
                                    // Done and Later are 240 wide with their positions 300 apart
                                    // (-150 and 150), which leaves a gap of 60 between them.
                                    Button& done = ui::AddButton(clock, "DoneBtn", {240, 100});
                                    done.rectTransform().SetAnchoredPosition({-150, 0});
                                    ui::AddText(done.gameObject(), "Text", "Done", 36);
                                    done.onClick.Bind<&ClockAndNoteUI::OnClockOkBtnPressed>(ui);
                                    Button& later = ui::AddButton(clock, "LaterBtn", {240, 100});
                                    later.rectTransform().SetAnchoredPosition({150, 0});
                                    ui::AddText(later.gameObject(), "Text", "Later", 36);
                                    later.onClick.Bind<&ClockAndNoteUI::OnClockLaterBtnPressed>(ui);
                                    ui->ClockBtns = clock.handle();
                                    Button& note = ui::AddButton(o, "NoteBtn", {240, 100});
                                    note.rectTransform().SetAnchoredPosition({0, -600});
                                    ui::AddText(note.gameObject(), "Text", "OK", 36);
                                    note.onClick.Bind<&ClockAndNoteUI::OnNoteOkBtnPressed>(ui);
                                    ui->NoteBtn = note.gameObject().handle();
                                    // Both groups start hidden, while the root stays active so
                                    // that its Update can show them.
                                    clock.SetActive(false);
                                    note.gameObject().SetActive(false);
                                }});
}

void ClockAndNoteUI::Sync() {
    SetShown(ClockBtns, IsPopShowing && isClock);
    SetShown(NoteBtn, IsPopShowing && !isClock);
}

// The countdown is not restarted here: HideAllBtns has already put it back to 2 for the next
// pop-up.
void ClockAndNoteUI::ShowClockOrNoteBtns(bool clock) {
    isClock = clock;
    IsPopShowing = true;
    ::Sync();
}

void ClockAndNoteUI::HideAllBtns() {
    autoCloseTimer = 2;
    IsPopShowing = false;
    ::Sync();
    // Sent after the flags are cleared and the buttons hidden, so a listener that reads
    // IsPopShowing sees the pop-up as closed.
    EventManager::Send<int>(RoleEvent::Idle, ConstValue::MainRoleId);
    if (AppManager* app = AppManager::Instance()) app->ClosePopActivity();
}

bool ClockAndNoteUI::TickAutoClose(float deltaTime, bool isWallpaper) {
    if (!IsPopShowing) return false;
    // The count runs on the wallpaper too, where only the result is held back. From 2, ticks of
    // 0.5 return true on the fourth. Nothing is hidden here; that is left to the caller.
    autoCloseTimer -= deltaTime;
    return autoCloseTimer <= 0 && !isWallpaper;
}

void ClockAndNoteUI::OnClockOkBtnPressed() {
    // The flags, not the button's visibility, decide whether a press counts: one that arrives
    // after hiding, or while a note shows, is dropped.
    if (!IsPopShowing || !isClock) return;
    Service<IClockAndNoteLinks>::Get().PressDone();
}

void ClockAndNoteUI::OnClockLaterBtnPressed() {
    if (!IsPopShowing || !isClock) return;
    Service<IClockAndNoteLinks>::Get().PressLater();
}

void ClockAndNoteUI::OnNoteOkBtnPressed() {
    if (!IsPopShowing || isClock) return;
    Service<IClockAndNoteLinks>::Get().PressNoteOk();
}
