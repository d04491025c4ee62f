/*
 * Runs the tutorial as a small state machine: the static GuideUI calls change one shared GuideRun,
 * and Sync turns that state into what the overlay shows. Show or ShowSteps fills the queue and
 * StartGuide takes its front step; a tap or one of the character's events ends the step, and
 * WaitThenStart books the next. Tick, hooked into the runtime's input stage, fires booked starts
 * and the automatic shake. When the queue runs out, Finish stores completion, after which Show and
 * ShowSteps start nothing. The state lives outside the overlay object, so it can advance while no
 * GuideUI instance exists.
 */
#include "framework/guide/guide_manager.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/language/language_manager.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

namespace {

struct Row {
    GuideEnum step;
    bool doubleTap;
    LanguageEnum hint;
    const char* showEvent;
    const char* clickEvent;  // "" for none
    // False for the three shake steps alone: they end on events, so a tap on them has nothing to
    // run.
    bool hasTapAction;
};

using L = LanguageEnum;
// The step table: double tap, hint, show and click events, and whether a tap acts.
const Row kRows[] = {
    {GuideEnum::ClickHead, false, L::GuideHead, "guide_progress_3_show", "guide_progress_3_click",
     true},
    {GuideEnum::ClickNoteClose, false, L::GuideNoteClose, "guide_progress_4_show",
     "guide_progress_4_click", true},
    {GuideEnum::ClickBar, true, L::GuideBar, "guide_progress_5_show", "guide_progress_5_click",
     true},
    {GuideEnum::ClickFoot_1, true, L::GuideFoot1, "guide_progress_7_show", "guide_progress_7_click",
     true},
    {GuideEnum::ClickFootDance, true, L::GuideDance, "guide_progress_8_show",
     "guide_progress_8_click", true},
    {GuideEnum::ClickFootStopDance, false, L::GuideStopDance, "guide_progress_9_show",
     "guide_progress_9_click", true},
    {GuideEnum::ClickShop, false, L::GuideShop, "guide_progress_10_show", "guide_progress_10_click",
     true},
    {GuideEnum::ShakeLeave, false, L::GuideClick, "guide_progress_shake_leave_show",
     "guide_progress_shake_leave_click", false},
    {GuideEnum::ShakeEnter, false, L::GuideClick, "guide_progress_shake_enter_show",
     "guide_progress_shake_enter_click", false},
    {GuideEnum::OffLine, false, L::GuideOffline, "guide_progress_offline_show",
     "guide_progress_offline_click", true},
    {GuideEnum::OfflineGet, false, L::None, "guide_progress_offline_close_show",
     "guide_progress_offline_close_click", true},
    {GuideEnum::ClickWeatherClose, false, L::None, "guide_progress_6_show",
     "guide_progress_6_click", true},
    {GuideEnum::GuideRandomStart, false, L::GuideRandomStart, "guide_progress_1_show",
     "guide_progress_1_click", true},
    {GuideEnum::GuideRandomClose, false, L::GuideRandomClose, "guide_progress_2_show",
     "guide_progress_2_click", true},
    {GuideEnum::CloseAlertMainBnts, false, L::GuideRandomClose, "guide_progress_1_show",
     "guide_progress_1_click", true},
    {GuideEnum::Shake, false, L::GuideClick, "guide_progress_1_show", "", false},
    {GuideEnum::DanceBtn, false, L::ClickHere, "guide_progress_1_show", "guide_progress_1_click",
     true},
    {GuideEnum::LuckySkin, false, L::None, "guide_progress_1_show", "guide_progress_1_click", true},
};

// Linear search of the table. GuideEnum::None is the one enumerator without a row, so it gives
// nullptr; a new step needs a row here or StartGuide skips it.
const Row* RowOf(GuideEnum step) {
    for (const Row& r : kRows)
        if (r.step == step) return &r;
    return nullptr;
}

bool IsShake(GuideEnum s) {
    return s == GuideEnum::ShakeLeave || s == GuideEnum::ShakeEnter || s == GuideEnum::Shake;
}

// A step is either showing or being waited for. During a pause nextStepAt is 0 or more, while
// showing and currentStep keep the values of the step that just ended, so code that asks "is a
// step up now" must look at nextStepAt or targetShown too.
struct GuideRun {
    bool showing = false;  // the overlay's content is active
    bool maskActive = false;
    bool hintShown = false;
    std::string hintText;  // the localised hint while it shows
    bool shakeGuideShown = false;
    int shows = 0;
    std::deque<GuideEnum> pendingSteps;
    GuideEnum currentStep = GuideEnum::None;
    bool needsDoubleTap = false;
    // Latest time at which a second tap still counts. It starts at -1, so the first tap opens a
    // window even at time 0.
    double doubleTapDeadline = -1;
    bool targetShown = false;  // the pointer, mask, backdrop and hint show over a target
    // The step-delay routine: StartGuide when the engine time reaches it (< 0: none).
    double nextStepAt = -1;
    bool waitingForApp = false;  // the wait is a wallpaper-mode retry
    // The auto-shake routine of a shake step (< 0: none).
    double autoShakeAt = -1;
    // The shake steps' subscriptions.
    bool onShakeLeave = false, onShakeEnter = false, onShakeEnterComplete = false, onShake = false;
    // The per-frame hook that runs the two routines, and the runtime it is in.
    engine::Runtime* hookRuntime = nullptr;
};
engine::PerRuntime<GuideRun> g_run;
// The reference is bound once at start-up, so the code relies on g_run keeping its value at one
// address from runtime to runtime.
GuideRun& g = g_run;
engine::PerRuntime<double (*)()> g_now = nullptr;

constexpr double kWallpaperRetrySeconds = 2;
constexpr double kAutoShakeSeconds = 10;

// The one clock behind the pauses, the automatic shake and the double tap. An injected source wins
// over the engine's. The stored deadlines are absolute times, so changing the source in the middle
// of a step or pause shifts when they fall due.
double Now() {
    if (g_now) return g_now();
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().time().time : 0.0;
}

// Shows a state change at once instead of at the overlay's next Update. Without an overlay the
// state has still changed, and a later Sync picks it up.
void SyncOverlay() {
    if (GuideUI::IsInit()) GuideUI::Instance()->Sync();
}

// The final end, reached with an empty queue. It stores the completion flag, so it must not be
// used just to take the overlay off the screen; Hide does that.
void Finish() {
    g.showing = false;
    g.maskActive = false;
    g.hintShown = false;
    g.targetShown = false;
    g.currentStep = GuideEnum::None;
    g.nextStepAt = -1;
    GuideManager::GuideComplete();
    SyncOverlay();
}

void Tick();

/// The routines are driven once per frame by a hook on the runtime that runs the
/// tutorial (one hook per runtime; a new runtime starts with fresh state).
void EnsureHook() {
    if (!engine::Runtime::HasCurrent()) return;
    engine::Runtime& rt = engine::Runtime::Current();
    // A second hook on the same runtime would run Tick twice a frame, so the runtime already
    // hooked is remembered.
    if (g.hookRuntime == &rt) return;
    g.hookRuntime = &rt;
    rt.AddStageHook(engine::Stage::Input, [&rt] {
        if (g.hookRuntime == &rt) Tick();
    });
}

/// Waiting: the touch blocker goes off, and the next step shows after `seconds`.
void WaitThenStart(double seconds, bool forApp) {
    // The pause is counted by Tick, so without the hook the booked start would never fire.
    EnsureHook();
    g.maskActive = false;
    g.targetShown = false;
    // showing is left alone: in a pause between steps it stays true, which keeps Show and
    // ShowSteps from replacing the queue. A pause of 1.5 s booked at 20.0 falls due at 21.5.
    g.nextStepAt = Now() + seconds;
    g.waitingForApp = forApp;
    SyncOverlay();
}

// Cancels the automatic shake, so a user who shook the phone in time does not get a second one
// sent for her.
void StopShakeRoutines() {
    g.autoShakeAt = -1;
}

void OnShakeLeave();
void OnShakeEnter();
void OnShakeEnterComplete();
void OnShake(int id);

// Each flag mirrors one live subscription, so Off is called just for what On has added, and a
// repeated call does nothing.
void Unsubscribe() {
    if (g.onShakeLeave)
        EventManager::Off(RoleEvent::ShakeLeave, EventCallBack<>::Of<&OnShakeLeave>());
    if (g.onShakeEnter)
        EventManager::Off(RoleEvent::ShakeEnter, EventCallBack<>::Of<&OnShakeEnter>());
    if (g.onShakeEnterComplete)
        EventManager::Off(RoleEvent::ShakeEnterComplete,
                          EventCallBack<>::Of<&OnShakeEnterComplete>());
    if (g.onShake) EventManager::Off(RoleEvent::Shake, EventCallBack<int>::Of<&OnShake>());
    g.onShakeLeave = g.onShakeEnter = g.onShakeEnterComplete = g.onShake = false;
}

/// The end of a shake step: the next step after `seconds`, or the end.
void ShakeStepDone(double seconds) {
    g.hintShown = false;
    if (!g.pendingSteps.empty())
        WaitThenStart(seconds, false);
    else {
        GuideUI::Hide();
        Finish();
    }
}

// Ends the ShakeLeave step. The subscriptions go before the next step is booked, so a repeated
// event cannot end the step twice; an event at 40.0 books the next step for 43.0.
void OnShakeLeave() {
    StopShakeRoutines();
    Unsubscribe();
    g.shakeGuideShown = false;
    GuideUI::SendOnce("guide_progress_shake_leave_click");
    ShakeStepDone(3);
}

// Only the first half of the ShakeEnter step: it drops the automatic shake and the phone picture
// but keeps the ShakeEnterComplete subscription, because that event is what ends the step.
void OnShakeEnter() {
    StopShakeRoutines();
    if (g.onShakeEnter) {
        g.onShakeEnter = false;
        EventManager::Off(RoleEvent::ShakeEnter, EventCallBack<>::Of<&OnShakeEnter>());
    }
    g.shakeGuideShown = false;
}

// Ends the ShakeEnter step, with the next one due 1.5 s later.
void OnShakeEnterComplete() {
    Unsubscribe();
    GuideUI::SendOnce("guide_progress_shake_enter_click");
    ShakeStepDone(1.5);
}

void OnShake(int id) {
    // Shake events carry the id of the character shaken, and another character's shake must not
    // end the step.
    if (id != ConstValue::MainRoleId) return;
    StopShakeRoutines();
    Unsubscribe();
    g.shakeGuideShown = false;
    ShakeStepDone(5);
}

void SubscribeShakeStep(GuideEnum step) {
    // Drops whatever an earlier shake step left subscribed, so that no handler is added twice and
    // an old step's event cannot end this one.
    Unsubscribe();
    switch (step) {
        case GuideEnum::ShakeLeave:
            EventManager::On(RoleEvent::ShakeLeave, EventCallBack<>::Of<&OnShakeLeave>());
            g.onShakeLeave = true;
            break;
        case GuideEnum::ShakeEnter:
            EventManager::On(RoleEvent::ShakeEnter, EventCallBack<>::Of<&OnShakeEnter>());
            EventManager::On(RoleEvent::ShakeEnterComplete,
                             EventCallBack<>::Of<&OnShakeEnterComplete>());
            g.onShakeEnter = g.onShakeEnterComplete = true;
            break;
        // Reached by GuideEnum::Shake, as StartGuide passes shake steps only.
        default:
            EventManager::On(RoleEvent::Shake, EventCallBack<int>::Of<&OnShake>());
            g.onShake = true;
            break;
    }
    // As if the user had shaken the phone, when she does not within 10 s.
    EnsureHook();
    g.autoShakeAt = Now() + kAutoShakeSeconds;
}

// Runs once per frame from the hook. Both deadlines are cleared before their action runs, so each
// fires once; StartGuide may also book a new wait, such as the wallpaper retry, which clearing
// afterwards would wipe out.
void Tick() {
    const double now = Now();
    if (g.autoShakeAt >= 0 && now >= g.autoShakeAt) {
        g.autoShakeAt = -1;
        EventManager::Send<int>(RoleEvent::Shake, ConstValue::MainRoleId);
    }
    if (g.nextStepAt >= 0 && now >= g.nextStepAt) {
        g.nextStepAt = -1;
        g.waitingForApp = false;
        GuideUI::StartGuide();
    }
}

}  // namespace

// The preference key is built from the step's enum name, so renaming an enumerator loses the flag
// stored under the old name. A missing preference reads as not complete.
void GuideState::ReadGuideState() {
    isComplete = DataUtil::GetBoolOrDefault("GuideState" + engine::EnumName(guideEnum), false);
}

void GuideState::SaveGuideState() const {
    DataUtil::SetBool("GuideState" + engine::EnumName(guideEnum), isComplete);
}

void GuideState::GuideComplete() {
    isComplete = true;
    SaveGuideState();
}

bool GuideManager::isAllGuideComplete() {
    // Read by the app layer's show and the touch step each frame: never throws.
    return DataUtil::GetBoolOrDefault("isGuideAll", false);
}

// Marks the whole tutorial as finished. Nothing in this code sets the flag back, so Show and
// ShowSteps stay without effect from then on.
void GuideManager::GuideComplete() {
    DataUtil::SetBool("isGuideAll", true);
}

// Marks one step in the manager's map and leaves "isGuideAll" as it is. Without a manager, or for
// a step missing from the map, nothing is stored.
void GuideManager::GuideComplete(GuideEnum step) {
    if (!IsInit()) return;
    auto it = Instance()->guideStates.find(step);
    if (it == Instance()->guideStates.end()) return;
    it->second.GuideComplete();
    Instance()->nextUpdateTime = 3;
}

// The event name doubles as its preference key, so steps that share a name share one send: once
// LuckySkin has reported "guide_progress_1_show", DanceBtn does not report it again. An empty
// name, as in the Shake row's click event, is skipped.
void GuideUI::SendOnce(const std::string& event) {
    if (event.empty() || DataUtil::GetBoolOrDefault(event, false)) return;
    // Stored before the send, so a second call made while the event is being sent finds it already
    // done.
    DataUtil::SetBool(event, true);
    Analytics().SendEvent(event);
}

// Passing nullptr goes back to the engine's clock.
void GuideUI::SetTimeSource(double (*now)()) {
    g_now = now;
}

void GuideUI::Show() {
    if (g.showing) return;
    if (GuideManager::isAllGuideComplete()) {
        Hide();
        return;
    }
    // Counts attempts: the number goes up even when StartGuide then returns for want of the main
    // character or waits for the app view.
    ++g.shows;
    MLog::Log("GuideUI Show");
    // A wallpaper wait or a missing character can leave steps queued with nothing showing; without
    // the clear they would run ahead of the new one.
    g.pendingSteps.clear();
    g.pendingSteps.push_back(GuideEnum::LuckySkin);
    StartGuide();
}

// Clears the visible flag alone. Completion, the queue and a booked start stay as they are, which
// is why the paths that end the tutorial call Finish as well.
void GuideUI::Hide() {
    g.showing = false;
    SyncOverlay();
}

bool GuideUI::isShowing() {
    return g.showing;
}
int GuideUI::showCount() {
    return g.shows;
}
// Keeps returning the step that just ended during a pause, since Finish alone resets it to None.
GuideEnum GuideUI::currentStep() {
    return g.currentStep;
}

// Takes the next step from the queue and puts it up. Called directly for a first step and by Tick
// after a pause, so it checks again each time that the character exists and the app view is
// showing.
void GuideUI::StartGuide() {
    IGuideTargets& targets = Service<IGuideTargets>::Get();
    // The queue is left as it is and no retry is booked here. If nothing was showing yet, a later
    // Show call can begin afresh.
    if (!targets.HasMainRole()) return;
    // Nothing left to run counts as finished, and that is stored for good. An empty list handed to
    // ShowSteps ends up here too.
    if (g.pendingSteps.empty()) {
        Hide();
        Finish();
        return;
    }
    // Must come before the step is taken off the queue, so that the retry finds the same step at
    // the front.
    if (AppManager::isWallpaper()) {
        // The overlay shows only over the app view: try again in a moment.
        WaitThenStart(kWallpaperRetrySeconds, true);
        return;
    }
    // Cancels a start still booked when the call came from outside Tick. Left in place, it would
    // make OnClickGuide ignore taps and later put the next step over this one.
    g.nextStepAt = -1;
    g.showing = true;
    g.maskActive = true;
    g.currentStep = g.pendingSteps.front();
    g.pendingSteps.pop_front();
    g.shakeGuideShown = false;
    const Row* row = RowOf(g.currentStep);
    if (!row) MLog::Error("curGuide" + engine::EnumName(g.currentStep));
    if (IsShake(g.currentStep)) {
        // The shake visuals point at the overlay itself; the character's events end
        // the step (its double-tap setting is the previous step's).
        g.shakeGuideShown = true;
        // Subscribes to the events that end this step and starts the 10 s limit.
        SubscribeShakeStep(g.currentStep);
    } else {
        if (row) g.needsDoubleTap = row->doubleTap;
        // Asked once, when the step starts. A target that disappears later does not end the step;
        // Sync then falls back to the middle of the screen.
        if (!row || !targets.HasTarget(g.currentStep)) {
            // Nothing to point at: the step ends without its tap action, so nothing is
            // paid or opened for a target that is not there, and the tutorial goes on.
            MLog::Log("guide step " + engine::EnumName(g.currentStep) + ": no target, skipped");
            g.needsDoubleTap = false;
            g.hintShown = false;
            g.targetShown = false;
            if (!g.pendingSteps.empty()) {
                WaitThenStart(1.5, false);
            } else {
                Hide();
                Finish();
            }
            return;
        }
    }
    g.targetShown = true;
    g.hintShown = true;
    // A row is present by now: the shake steps all have one, and other steps without one have
    // returned above. The fallback only matters if a shake step is taken out of the table.
    const LanguageEnum hint = row ? row->hint : LanguageEnum::GuideClick;
    // Steps with no hint, such as LuckySkin, and a missing language manager both give an empty
    // text, for which Sync hides the hint object.
    g.hintText = hint != LanguageEnum::None && LanguageManager::IsInit()
                     ? LanguageManager::Instance()->GetLanguage(hint)
                     : "";
    SendOnce(row ? row->showEvent : "guide_progress_1_show");
    SyncOverlay();
}

void GuideUI::OnClickGuide() {
    // Taps during the pause between steps are dropped; otherwise a quick extra tap would run the
    // ended step's action again.
    if (!g.showing || g.nextStepAt >= 0) return;
    if (g.needsDoubleTap) {
        double now = Now();
        // A tap outside the window only opens a new one. A tap at 10.0 sets the limit to 10.5, so
        // one at 10.3 acts, while one at 10.8 opens a window up to 11.3. The limit needs no reset
        // after success, as the next step comes at least 1.5 s later.
        if (now > g.doubleTapDeadline) {
            g.doubleTapDeadline = now + 0.5;
            return;
        }
    }
    const Row* row = RowOf(g.currentStep);
    // A shake step is not ended by a tap: it stays up until its own event arrives.
    if (!row || !row->hasTapAction) {
        MLog::Error("没有处理引导" + engine::EnumName(g.currentStep));
        SendOnce("guide_progress_1_click");
        return;
    }
    // Runs while showing is still true, so a Show or ShowSteps call made from inside the action
    // does nothing and the queue stays intact.
    Service<IGuideTargets>::Get().Tap(g.currentStep);
    SendOnce(row->clickEvent);
    g.hintShown = false;
    g.targetShown = false;
    if (!g.pendingSteps.empty()) {
        WaitThenStart(g.currentStep == GuideEnum::GuideRandomStart ? 3 : 1.5, false);
    } else {
        Hide();
        Finish();
    }
}

// Replaces the queue with the given steps. A pause between two steps counts as showing, so the
// call is ignored then as well.
void GuideUI::ShowSteps(const std::vector<GuideEnum>& steps) {
    if (g.showing || GuideManager::isAllGuideComplete()) return;
    ++g.shows;
    g.pendingSteps.assign(steps.begin(), steps.end());
    StartGuide();
}

std::string GuideUI::Describe() {
    // Tested before showing, which stays true between steps. The time left is kept from going
    // below 0 and rounded: 1.16 s becomes 1.2.
    if (g.nextStepAt >= 0) {
        // Tenths of a second are enough to tell where the pause stands.
        const double left = std::round(std::max(0.0, g.nextStepAt - Now()) * 10) / 10;
        const std::string next =
            g.pendingSteps.empty() ? "" : " " + engine::EnumName(g.pendingSteps.front());
        return std::string("tutorial: waiting ") + engine::FloatText(static_cast<float>(left)) +
               " s" + (g.waitingForApp ? " for the app view" : "") + " before step" + next + ", " +
               std::to_string(g.pendingSteps.size()) + " to go";
    }
    if (!g.showing)
        return std::string("tutorial: ") +
               (GuideManager::isAllGuideComplete() ? "complete" : "not showing");
    std::string out = "tutorial: step " + engine::EnumName(g.currentStep) +
                      (g.shakeGuideShown  ? " (shake the phone)"
                       : g.needsDoubleTap ? " (double tap)"
                                          : "") +
                      ", " + std::to_string(g.pendingSteps.size()) + " more";
    if (g.hintShown && !g.hintText.empty()) out += ", hint \"" + g.hintText + "\"";
    // The point is the one stored by the overlay's last Sync, so it exists only with an overlay
    // instance.
    if (g.targetShown && IsInit()) {
        const engine::Vector2 p = Instance()->targetScreenPoint;
        out += ", points at (" + std::to_string(std::lround(p.x)) + ", " +
               std::to_string(std::lround(p.y)) + ")";
    }
    return out;
}

// ---- the overlay ----

namespace {
// Sync runs every frame, so SetActive is called only on a real change. A handle that no longer
// yields an object is skipped.
void SetShown(const engine::Handle<engine::Object>& h, bool shown) {
    if (engine::Object* o = h.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
// Turns a screen point into an offset from the screen's centre: on a 1080 x 1920 screen, (540,
// 1320) becomes (0, 360).
void PlaceAt(const engine::Handle<engine::Object>& h, engine::Vector2 screenPoint) {
    if (engine::Object* o = h.get())
        engine::EnsureRect(*o).SetAnchoredPosition(screenPoint -
                                                   engine::Canvas::ScreenSize() * 0.5f);
}
}  // namespace

// Works from the shared state alone and can be called at any time: Update calls it each frame, and
// state changes call it through SyncOverlay.
void GuideUI::Sync() {
    // The overlay belongs to the app view: on the wallpaper it shows nothing and takes no touch.
    const bool shown = g.showing && !AppManager::isWallpaper();
    SetShown(content, shown);
    // With content off its children are hidden too, so their own flags can wait until it shows
    // again.
    if (!shown) return;
    SetShown(contentMask, g.maskActive);
    const bool shake = g.shakeGuideShown;
    SetShown(shakeGuide, shake);
    SetShown(normalGuide, !shake);
    const bool target = g.targetShown && g.currentStep != GuideEnum::None;
    SetShown(guideBg, target);
    SetShown(guideMask, target);
    // The pointer is a child of normalGuide, which is off while the shake picture shows, so it
    // stays hidden then even when set active here.
    SetShown(touchImage, target);
    SetShown(guideText, target && !g.hintText.empty());
    if (!target) return;
    // Where the target is now (she moves): a screen point, or her point through the
    // main camera; the shake steps point at the overlay itself.
    engine::Vector2 at = engine::Canvas::ScreenSize() * 0.5f;
    // Shake steps, a target without a position and a world position without a main camera all keep
    // the centre set above.
    engine::Vector3 pos;
    bool screen = false;
    if (!IsShake(g.currentStep) &&
        Service<IGuideTargets>::Get().TargetPosition(g.currentStep, &pos, &screen)) {
        // Applied before the conversion, so for a world position the shift is 0.3 world units,
        // whatever the screen size.
        if (g.currentStep == GuideEnum::CloseAlertMainBnts) pos.x -= 0.3f;
        targetIsScreenPoint = screen;
        if (screen) {
            at = {pos.x, pos.y};
        } else if (engine::Camera* cam = engine::Camera::main()) {
            const engine::Vector3 s = cam->WorldToScreenPoint(pos);
            at = {s.x, s.y};
        }
    } else {
        targetIsScreenPoint = false;
    }
    targetScreenPoint = at;
    PlaceAt(guideMask, at);
    PlaceAt(touchImage, at);
    // The hint moves with the pointer, 180 added to y: a target at (540, 800) puts the text at
    // (540, 980).
    PlaceAt(guideText, at + engine::Vector2{0, 180});
    if (engine::Object* t = guideText.get())
        if (auto* text = t->GetComponent<engine::Text>()) text->text = g.hintText;
}

// Only stores the two builders under their names; the objects are made when a template is
// instantiated. The handles filled in below are the ones Sync switches and places, so a child
// renamed or moved here must keep its handle.
void GuideUI::RegisterTemplates() {
    using namespace engine;
    TemplateRegistry::Register({"GuideManager", [](Object& o) { o.AddComponent<GuideManager>(); }});
    TemplateRegistry::Register({"GuideUI", [](Object& o) {
                                    // Over every other canvas: while a step shows, only its target
                                    // takes a tap.
                                    o.AddComponent<Canvas>()->sortingOrder = 100;
                                    auto* ui = o.AddComponent<GuideUI>();
                                    Object& content = ui::Node(o, "content");
                                    EnsureRect(content).Stretch();
                                    ui->content = content.handle();
                                    Image& mask = ui::AddImage(content, "contentMask");
                                    mask.rectTransform().Stretch();
                                    mask.color.a = 0;  // invisible, but it takes the touches
                                    ui->contentMask = mask.gameObject().handle();
                                    Image& bg = ui::AddImage(content, "guideBg");
                                    bg.rectTransform().Stretch();
                                    bg.color = {0, 0, 0, 0.6f};
                                    ui->guideBg = bg.gameObject().handle();
                                    Image& cut = ui::AddImage(content, "guideMask", {220, 220});
                                    // The cut-out is placed at the same point as the button, so it
                                    // must not take the tap meant for touchImage.
                                    cut.raycastTarget = false;
                                    ui->guideMask = cut.gameObject().handle();
                                    Text& hint = ui::AddText(content, "guideText", "", 36);
                                    hint.rectTransform().SetSizeDelta({800, 120});
                                    hint.alignment = TextAnchor::MiddleCenter;
                                    ui->guideText = hint.gameObject().handle();
                                    Object& shake = ui::Node(content, "shakeGuide");
                                    EnsureRect(shake).Stretch();
                                    // Only a picture: it takes no touches, and the shake steps
                                    // wait for events instead.
                                    ui::AddImage(shake, "Phone", {200, 300}).raycastTarget = false;
                                    ui->shakeGuide = shake.handle();
                                    Object& normal = ui::Node(content, "normalGuide");
                                    EnsureRect(normal).Stretch();
                                    ui->normalGuide = normal.handle();
                                    // The pointer over the target: a tap on it is the tap on the
                                    // target.
                                    Button& touch = ui::AddButton(normal, "touchImage", {160, 160});
                                    // The listener captures nothing and calls a static method, so
                                    // it depends on the shared state and not on this overlay
                                    // instance.
                                    touch.onClick.AddListener([] { GuideUI::OnClickGuide(); });
                                    ui->touchImage = touch.gameObject().handle();
                                    // Starts hidden to match showing being false; Sync turns it on
                                    // when a step is up in the app view.
                                    content.SetActive(false);
                                }});
}
