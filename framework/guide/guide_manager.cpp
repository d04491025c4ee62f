#include "framework/guide/guide_manager.h"

#include <deque>

#include "framework/core/analytics.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/runtime.h"

namespace {

struct Row {
    GuideEnum step;
    bool doubleTap;
    const char* showEvent;
    const char* clickEvent;  // "" for none
    bool hasTapAction;
};

// The step table: double tap, show and click events, and whether a tap acts.
const Row kRows[] = {
    {GuideEnum::ClickHead, false, "guide_progress_3_show", "guide_progress_3_click", true},
    {GuideEnum::ClickNoteClose, false, "guide_progress_4_show", "guide_progress_4_click", true},
    {GuideEnum::ClickBar, true, "guide_progress_5_show", "guide_progress_5_click", true},
    {GuideEnum::ClickFoot_1, true, "guide_progress_7_show", "guide_progress_7_click", true},
    {GuideEnum::ClickFootDance, true, "guide_progress_8_show", "guide_progress_8_click", true},
    {GuideEnum::ClickFootStopDance, false, "guide_progress_9_show", "guide_progress_9_click", true},
    {GuideEnum::ClickShop, false, "guide_progress_10_show", "guide_progress_10_click", true},
    {GuideEnum::ShakeLeave, false, "guide_progress_shake_leave_show",
     "guide_progress_shake_leave_click", false},
    {GuideEnum::ShakeEnter, false, "guide_progress_shake_enter_show",
     "guide_progress_shake_enter_click", false},
    {GuideEnum::OffLine, false, "guide_progress_offline_show", "guide_progress_offline_click",
     true},
    {GuideEnum::OfflineGet, false, "guide_progress_offline_close_show",
     "guide_progress_offline_close_click", true},
    {GuideEnum::ClickWeatherClose, false, "guide_progress_6_show", "guide_progress_6_click", true},
    {GuideEnum::GuideRandomStart, false, "guide_progress_1_show", "guide_progress_1_click", true},
    {GuideEnum::GuideRandomClose, false, "guide_progress_2_show", "guide_progress_2_click", true},
    {GuideEnum::CloseAlertMainBnts, false, "guide_progress_1_show", "guide_progress_1_click", true},
    {GuideEnum::Shake, false, "guide_progress_1_show", "", false},
    {GuideEnum::DanceBtn, false, "guide_progress_1_show", "guide_progress_1_click", true},
    {GuideEnum::LuckySkin, false, "guide_progress_1_show", "guide_progress_1_click", true},
};

const Row* RowOf(GuideEnum step) {
    for (const Row& r : kRows)
        if (r.step == step) return &r;
    return nullptr;
}

bool IsShake(GuideEnum s) {
    return s == GuideEnum::ShakeLeave || s == GuideEnum::ShakeEnter || s == GuideEnum::Shake;
}

struct GuideRun {
    bool showing = false;
    int shows = 0;
    std::deque<GuideEnum> pendingSteps;
    GuideEnum currentStep = GuideEnum::None;
    bool needsDoubleTap = false;
    double doubleTapDeadline = -1;
};
GuideRun g;
double (*g_now)() = nullptr;
const bool kReset = (engine::StaticResets::Add([] {
                         g = GuideRun{};
                         g_now = nullptr;
                     }),
                     true);

double Now() {
    return g_now ? g_now() : 0.0;
}

void Finish() {
    g.showing = false;
    g.currentStep = GuideEnum::None;
    GuideManager::GuideComplete();
}

}  // namespace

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

void GuideManager::GuideComplete() {
    DataUtil::SetBool("isGuideAll", true);
}

void GuideManager::GuideComplete(GuideEnum step) {
    if (!IsInit()) return;
    auto it = Instance()->guideStates.find(step);
    if (it == Instance()->guideStates.end()) return;
    it->second.GuideComplete();
    Instance()->nextUpdateTime = 3;
}

void GuideUI::SendOnce(const std::string& event) {
    if (event.empty() || DataUtil::GetBoolOrDefault(event, false)) return;
    DataUtil::SetBool(event, true);
    Analytics().SendEvent(event);
}

void GuideUI::SetTimeSource(double (*now)()) {
    g_now = now;
}

void GuideUI::Show() {
    if (g.showing) return;
    if (GuideManager::isAllGuideComplete()) {
        Hide();
        return;
    }
    ++g.shows;
    MLog::Log("GuideUI Show");
    g.pendingSteps.clear();
    g.pendingSteps.push_back(GuideEnum::LuckySkin);
    StartGuide();
}

void GuideUI::Hide() {
    g.showing = false;
    g.currentStep = GuideEnum::None;
}

bool GuideUI::isShowing() {
    return g.showing;
}
int GuideUI::showCount() {
    return g.shows;
}
GuideEnum GuideUI::currentStep() {
    return g.currentStep;
}

void GuideUI::StartGuide() {
    IGuideTargets& targets = Service<IGuideTargets>::Get();
    if (!targets.HasMainRole()) return;
    if (g.pendingSteps.empty()) {
        Finish();
        return;
    }
    g.showing = true;
    g.currentStep = g.pendingSteps.front();
    g.pendingSteps.pop_front();
    const Row* row = RowOf(g.currentStep);
    if (!row) MLog::Error("curGuide" + engine::EnumName(g.currentStep));
    if (row && !IsShake(g.currentStep)) g.needsDoubleTap = row->doubleTap;
    if (!IsShake(g.currentStep) && !targets.HasTarget(g.currentStep)) {
        // Nothing to point at: the step completes as if its target had been tapped.
        g.needsDoubleTap = false;
        OnClickGuide();
        return;
    }
    SendOnce(row ? row->showEvent : "guide_progress_1_show");
}

void GuideUI::OnClickGuide() {
    if (!g.showing) return;
    if (g.needsDoubleTap) {
        double now = Now();
        if (now > g.doubleTapDeadline) {
            g.doubleTapDeadline = now + 0.5;
            return;
        }
    }
    const Row* row = RowOf(g.currentStep);
    if (!row || !row->hasTapAction) {
        MLog::Error("没有处理引导" + engine::EnumName(g.currentStep));
        SendOnce("guide_progress_1_click");
        return;
    }
    Service<IGuideTargets>::Get().Tap(g.currentStep);
    SendOnce(row->clickEvent);
    // The pause before a next step; this build queues one step only.
    if (!g.pendingSteps.empty())
        StartGuide();
    else
        Finish();
}

std::string GuideUI::Describe() {
    if (!g.showing)
        return std::string("tutorial: ") +
               (GuideManager::isAllGuideComplete() ? "complete" : "not showing");
    return "tutorial: step " + engine::EnumName(g.currentStep) +
           (g.needsDoubleTap ? " (double tap)" : "") + ", " +
           std::to_string(g.pendingSteps.size()) + " more";
}
