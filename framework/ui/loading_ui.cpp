/*
 * Builds the loading screen from a template and moves its bar as loading events arrive. Start
 * resets the widgets and subscribes to three events: StartLoad sets the total and lets Update
 * animate, LoadProgress only stores a count, and LoadComplete fills the bar and ends the screen.
 * Update turns the stored counts into a target width and eases towards it frame by frame. Complete
 * sends the launch events and destroys the object, as does the join button, so nothing may touch
 * the component after either.
 */
#include "framework/ui/loading_ui.h"

#include <cmath>

#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"

namespace {
// The launch events go out only while the analytics manager exists.
bool AnalyticsPresent() {
    return Analytics().IsPresent();
}

const engine::Template kTemplate{
    "LoadingUI", [](engine::Object& root) {
        using namespace engine;
        auto* canvas = root.AddComponent<Canvas>();
        canvas->sortingOrder = 100;  // above the screens
        auto* ui = root.AddComponent<LoadingUI>();
        auto& bg = ui::AddImage(root, "bg");
        bg.rectTransform().Stretch();
        bg.spriteName = "loading_bg";

        auto& titleEn = ui::AddText(root, "title_EN", "Norra", 64);
        titleEn.rectTransform().SetAnchoredPosition({0, 400});
        auto& titleZh = ui::AddText(root, "title_ZH", "Norra", 64);
        titleZh.rectTransform().SetAnchoredPosition({0, 400});

        Object& bar = ui::Node(root, "loadingBar", {LoadingUI::kBarFull, LoadingUI::kBarHeight});
        EnsureRect(bar).SetAnchoredPosition({0, -600});
        // The fill begins with width 0; only its width changes later, through the progress handle.
        auto& fill = ui::AddImage(bar, "progress", {0, LoadingUI::kBarHeight});
        fill.spriteName = "loading_progress";
        // Anchor and pivot both sit at the middle of the left edge, so a growing width extends the
        // fill to the right while its left end stays put.
        fill.rectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
        fill.rectTransform().SetPivot({0, 0.5f});

        Button& privacy = ui::AddButton(root, "EN", {300, 50});
        EnsureRect(privacy.gameObject()).SetAnchoredPosition({0, -800});
        ui::AddText(privacy.gameObject(), "Text", "Privacy policy", 28);
        privacy.onClick.Bind<&LoadingUI::OnClickPrivacy>(ui);

        Object& panel = ui::Node(root, "privacyNode", {900, 1200});
        ui::AddText(panel, "Title", "Privacy policy", 40);
        ui::AddText(panel, "Content",
                    "We care about your privacy. Please read our privacy policy to see how we use "
                    "your data.",
                    28);
        Button& ok = ui::AddButton(panel, "OkBtn");
        ui::AddText(ok.gameObject(), "Text", "OK", 28);
        ok.onClick.Bind<&LoadingUI::OnClickPrivacyOk>(ui);
        // The panel stays hidden until OnClickPrivacy shows it.
        panel.SetActive(false);

        Button& join = ui::AddButton(root, "joinBtn", {400, 100});
        ui::AddText(join.gameObject(), "Text", "Join now", 36);
        join.onClick.Bind<&LoadingUI::OnClickJoin>(ui);

        // The component was added before its widgets existed, so its handles are filled in last.
        ui->privacyNode = panel.handle();
        ui->EN = privacy.gameObject().handle();
        ui->loadingBar = bar.handle();
        ui->joinBtn = join.gameObject().handle();
        ui->progress = Handle<RectTransform>(&fill.rectTransform());
        ui->title_EN = titleEn.gameObject().handle();
        ui->title_ZH = titleZh.gameObject().handle();
    }};
}  // namespace

void LoadingUI::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

void LoadingUI::Start() {
    // Both titles lie at the same position, (0, 400), so only one of them may be visible.
    SetActive(title_EN, true);
    SetActive(title_ZH, false);
    SetActive(EN, true);
    if (auto* p = progress.get()) p->SetSizeDelta({0, kBarHeight});
    SetActive(joinBtn, false);
    SetActive(loadingBar, true);
    EventManager::On(LoadingEvent::StartLoad, EventCallBack<int>::Of<&LoadingUI::StartLoad>(this));
    EventManager::On(LoadingEvent::LoadProgress,
                     EventCallBack<int>::Of<&LoadingUI::LoadProgress>(this));
    EventManager::On(LoadingEvent::LoadComplete,
                     EventCallBack<>::Of<&LoadingUI::LoadComplete>(this));
    // Tells OnDestroy that there are callbacks to remove.
    subscribed_ = true;
}

void LoadingUI::OnDestroy() {
    if (!subscribed_) return;  // never started: nothing registered, and Off would raise
    subscribed_ = false;
    // A bus emptied meanwhile (a fresh app instance) has no chain to remove from.
    if (EventManager::Count(LoadingEvent::StartLoad) > 0)
        EventManager::Off(LoadingEvent::StartLoad,
                          EventCallBack<int>::Of<&LoadingUI::StartLoad>(this));
    if (EventManager::Count(LoadingEvent::LoadProgress) > 0)
        EventManager::Off(LoadingEvent::LoadProgress,
                          EventCallBack<int>::Of<&LoadingUI::LoadProgress>(this));
    if (EventManager::Count(LoadingEvent::LoadComplete) > 0)
        EventManager::Off(LoadingEvent::LoadComplete,
                          EventCallBack<>::Of<&LoadingUI::LoadComplete>(this));
}

void LoadingUI::StartLoad(int total) {
    totalProgress = total;
    // Update does nothing before this, so the bar rests at the width Start gave it.
    isLoading = true;
}

void LoadingUI::LoadProgress(int current) {
    curProgress = current;
}

void LoadingUI::LoadComplete() {
    curProgress = totalProgress;
    // Sets the full width directly, since Complete destroys the object and leaves Update no more
    // frames to ease the rest.
    if (auto* p = progress.get()) p->SetSizeDelta({kBarFull, kBarHeight});
    Complete();
}

float LoadingUI::TargetWidth() const {
    // A total of 0 would divide by zero: the bar then stays at its start.
    if (totalProgress == 0) return kBarMin;
    // Maps the count onto 220 to 520: with a total of 4, a count of 2 gives 300 / 4 * 2 + 220 =
    // 370, and a count of 4 gives 520, which is kBarFull. The casts keep the division from
    // truncating.
    return kBarSpan / static_cast<float>(totalProgress) * static_cast<float>(curProgress) + kBarMin;
}

void LoadingUI::Update() {
    if (!isLoading) return;
    auto* p = progress.get();
    if (!p) return;
    const float target = TargetWidth();
    engine::Vector2 size = p->sizeDelta();
    // Each frame covers a fifth of the remaining way: from 0 towards 220 the width becomes 44,
    // then 79.2. The step ignores the frame time, so the bar moves faster at a higher frame rate.
    size.x += (target - size.x) * kApproach;
    size.y += (kBarHeight - size.y) * kApproach;
    // Easing by fifths only creeps towards its goal, so within 1 of 520 the width jumps to the
    // target: 519.2 becomes 520 once the count equals the total.
    if (std::fabs(size.x - kBarFull) < 1) size = {target, kBarHeight};
    p->SetSizeDelta(size);
}

void LoadingUI::Complete() {
    isLoading = false;
    // The app_install flag is written only along with the install events. A first launch without
    // analytics leaves it unset, and a later launch with analytics still reports the install.
    if (AnalyticsPresent()) {
        // A set flag means an earlier launch already reported the install, so this one counts as a
        // returning open.
        if (DataUtil::GetBool("app_install")) {
            Analytics().SendEvent("app_open_old");
        } else {
            Analytics().SendEvent("app_install");
            Analytics().SendEvent("app_open_new");
            DataUtil::SetBool("app_install", true);
        }
    }
    Analytics().SendEvent("app_base_loaded");
    // Last: this destroys the component itself.
    runtime().DestroyImmediate(&gameObject());
}

void LoadingUI::OnClickPrivacy() {
    Analytics().SendEvent("btn_app_privacy_show");
    SetActive(privacyNode, true);
}

void LoadingUI::OnClickPrivacyOk() {
    Analytics().SendEvent("btn_app_privacy_ok");
    SetActive(privacyNode, false);
}

void LoadingUI::OnClickJoin() {
    Analytics().SendEvent("btn_app_join");
    // Stored before the destruction below, which must stay the last step because it takes this
    // component with it.
    DataUtil::SetBool("privacy", true);
    runtime().DestroyImmediate(&gameObject());
}
