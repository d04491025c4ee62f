/*
 * Keeps the chest's lock as one stored moment and shows it through a button and a screen. Both
 * views poll the manager in Update instead of listening for changes, so taking gold or unlocking
 * only has to move chestOpenTime and the views follow. A tap on an ad button only asks for the ad;
 * the result comes back through RewardVideoComplete, and its kind decides whether the chest pays
 * or opens. RegisterOfflineScreens has to run before the screen or the templates can be created by
 * name.
 */
#include "economy/gold/offline_manager.h"

#include "economy/gold/daily_ui.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/guide/guide_manager.h"
#include "framework/language/language_enum.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"

namespace {

// Marks that the chest has been set up once; the text under kOpenKey is read only when this flag
// is already set.
constexpr const char* kFirstKey = "first_offline_reward";
constexpr const char* kOpenKey = "offline_reward";

const engine::Template kTemplate{"OfflineManager",
                                 [](engine::Object& root) { root.AddComponent<OfflineManager>(); }};

void Grant(int gold) {
    if (auto* local = LocalDataManager::Instance()) local->ChangeGold(gold);
    EventManager::Send(ListenerType::ShowAddGoldEffect);
}

// Pads to two digits: 7 gives "07", 42 stays "42".
std::string Two(int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

void OfflineManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(kTemplate);
}

engine::DateTime OfflineManager::Now() {
    // The phone's local time, as the stored text reads; whole seconds, so the moment
    // kept is the moment stored.
    const engine::DateTime now = runtime().clock().LocalNow();
    return now.AddMs(-now.Millisecond());
}

// Each method that moves chestOpenTime calls this right after, so a restart goes on with the same
// wait.
void OfflineManager::Store() {
    DataUtil::SetString(kOpenKey, chestOpenTime.ToText());
}

// A readable stored time is kept as it is, even one already past. A first run and a missing or
// unreadable text all fall through to the end, where the chest opens at once.
void OfflineManager::OnInit() {
    if (DataUtil::GetBoolOrDefault(kFirstKey, false)) {
        const std::string text = DataUtil::GetString(kOpenKey, "");
        if (!text.empty()) {
            if (auto parsed = engine::DateTime::Parse(text)) {
                chestOpenTime = *parsed;
                return;
            }
            // A stored time that cannot be read opens the chest rather than lock it.
            MLog::Log("offline chest: unreadable stored time, the chest opens");
        }
    } else {
        DataUtil::SetBool(kFirstKey, true);
    }
    // An open time equal to now counts as open, because isLock asks for more than zero
    // milliseconds left.
    chestOpenTime = Now();
    Store();
}

// More than a query: it can move chestOpenTime and store it. The views call it every frame, but
// the write does not repeat, since a wait cut to exactly one full length no longer exceeds the
// limit.
bool OfflineManager::isLock() {
    const engine::DateTime now = Now();
    // A clock set back would keep the chest shut for longer than one wait; it is cut
    // to one wait from now, so the chest never stays locked for good.
    if (chestOpenTime.MsSince(now) > int64_t{kLockMinutes} * 60 * 1000) {
        // With the chest due at 15:00 and the clock set back to 12:00, the 180 minutes left exceed
        // 60, so it now opens at 13:00.
        chestOpenTime = now.AddMinutes(kLockMinutes);
        Store();
    }
    return chestOpenTime.MsSince(now) > 0;
}

std::string OfflineManager::rewardSpan() {
    if (!isLock()) return "";
    const int64_t seconds = chestOpenTime.MsSince(Now()) / 1000;
    // 125 seconds read "02:05"; a full wait of 3600 seconds reads "60:00", as minutes are not
    // carried into hours.
    return Two(seconds / 60) + ":" + Two(seconds % 60);
}

// The wait counts from the moment of the take, not from the last open time, so hours spent with
// the chest open earn nothing extra.
void OfflineManager::AddTime() {
    chestOpenTime = Now().AddMinutes(kLockMinutes);
    Store();
}

// Opens the chest without paying; the gold still has to be taken through GetNormal or GetVideo.
void OfflineManager::Unlock() {
    chestOpenTime = Now();
    Store();
}

// Does not test the lock itself, and neither does GetVideo: the caller must check isLock first or
// a locked chest pays too.
void OfflineManager::GetNormal() {
    AddTime();
    Grant(kNormalGold);
}

void OfflineManager::GetVideo() {
    AddTime();
    Grant(kVideoGold);
}

// ---- the chest button

void OfflineItem::Update() {
    OfflineManager* m = OfflineManager::Instance();
    if (!m) return;
    // Read once and used for both pictures, so exactly one of LockItem and UnlockItem is switched
    // on in a frame.
    const bool locked = m->isLock();
    if (locked) {
        if (animPlaying) animPlaying = false;
        // Puts the chest back upright, so a turn left over from the animation does not stay on
        // while it is locked.
        if (auto* a = anim.get()) a->transform().localRotation = engine::Quaternion{};
    } else if (!animPlaying) {
        animPlaying = true;
    }
    SetActive(LockItem, locked);
    SetActive(UnlockItem, !locked);
    if (auto* t = text.get()) t->Set(locked ? m->rewardSpan() : "");
}

// Returns false for an unknown name, and for "text" when the object carries no Text component; the
// fields then keep their old handles.
bool OfflineItem::BindField(const std::string& name, engine::Object& o) {
    if (name == "LockItem") {
        LockItem = engine::Handle<engine::Object>(&o);
    } else if (name == "UnlockItem") {
        UnlockItem = engine::Handle<engine::Object>(&o);
    } else if (name == "anim") {
        anim = engine::Handle<engine::Object>(&o);
    } else if (name == "text") {
        auto* t = o.GetComponent<engine::Text>();
        if (!t) return false;
        text = engine::Handle<engine::Text>(t);
    } else {
        return false;
    }
    return true;
}

std::function<void()> OfflineItem::Handler(const std::string& name) {
    if (name == "OnClickOpenView") return BindHandler<&OfflineItem::OnClickOpenView>(this);
    return {};
}

void OfflineItem::OnClickOpenView() {
    UmengManager::SendEvent(UmengEvent::btn_offline);
    if (auto* ui = UIManager::Instance()) ui->Show(UIEnum::OfflineUI);
}

// ---- the chest screen

void OfflineUI::OnInit() {
    if (auto* ads = AdManager::Instance())
        ads->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum k) { OnReward(k); });
}

// Hides both overlays whatever the lock says, because the chest may have opened or locked since
// one of them was shown.
void OfflineUI::ResetLoading() {
    loadingTimer = kAdWait;
    IsLoadingAd = false;
    SetActive(LoadingVideoUnlockObj, false);
    SetActive(LoadingDoubleGetObj, false);
}

void OfflineUI::OnHide() {
    if (GuideManager::isAllGuideComplete())
        if (auto* daily = DailyUIController::Instance()) daily->ShowDailyUI();
    ResetLoading();
}

void OfflineUI::Update() {
    OfflineManager* m = OfflineManager::Instance();
    if (!m) return;
    if (auto* t = unlockTime.get()) t->text = m->rewardSpan();
    const bool locked = m->isLock();
    SetActive(lockNode, locked);
    SetActive(rewardNode, !locked);
    if (!IsLoadingAd) return;
    // A ready ad ends the wait and clears the overlay; this branch does not start the ad.
    if (AdManager::IsRewardedAdReady()) {
        ResetLoading();
        return;
    }
    // Each overlay sits under the node of its own state, so the one to show follows the lock and
    // not the button that was tapped.
    SetActive(locked ? LoadingVideoUnlockObj : LoadingDoubleGetObj, true);
    loadingTimer -= runtime().time().deltaTime;
    if (loadingTimer <= 0) {
        ResetLoading();
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}

void OfflineUI::OnClickNormal() {
    UmengManager::SendEvent(UmengEvent::btn_offline_normal);
    // The reward view turns to the lock view only on the next frame: a second tap
    // before it does finds the chest locked again and pays nothing.
    if (auto* m = OfflineManager::Instance(); m && !m->isLock()) m->GetNormal();
    // Closes the screen also when the tap paid nothing.
    Hide();
}

void OfflineUI::AskAd(VideoAdEnum kind) {
    if (!AdManager::IsRewardedAdReady()) {
        // Must come before the flag is set: it refills the timer to 30 seconds but also clears
        // IsLoadingAd.
        ResetLoading();
        IsLoadingAd = true;
    }
    AdManager::ShowRewardVideo(kind);
}

void OfflineUI::OnClickVideoGet() {
    // Taps during a wait are dropped, so they neither restart the timer nor send another request.
    if (IsLoadingAd) return;
    UmengManager::SendEvent(UmengEvent::btn_offline_reward3);
    AskAd(VideoAdEnum::OFFLINE_REWARD);
}

void OfflineUI::OnClickVideoUnlock() {
    if (IsLoadingAd) return;
    UmengManager::SendEvent(UmengEvent::btn_offline_unlock);
    AskAd(VideoAdEnum::OFFLINE_UNLOCK);
}

void OfflineUI::OnReward(VideoAdEnum kind) {
    OfflineManager* m = OfflineManager::Instance();
    if (!m) return;
    if (kind == VideoAdEnum::OFFLINE_REWARD) {
        // Paid only from the open chest: a second reward while it is locked again
        // pays nothing.
        if (m->isLock()) return;
        m->GetVideo();
        Hide();
    } else if (kind == VideoAdEnum::OFFLINE_UNLOCK) {
        // The screen stays open here, so the player can take the gold once Update swaps in the
        // reward node.
        m->Unlock();
    }
}

void OfflineUI::OnClickClose() {
    Hide();
    UmengManager::SendEvent(UmengEvent::btn_offline_close);
}

void RegisterOfflineScreens() {
    using namespace engine;
    OfflineManager::RegisterTemplates();
    UIManager::RegisterScreen("OfflineUI", [](Object& o) {
        auto* ui = o.AddComponent<OfflineUI>();
        ui->uiEnum = UIEnum::OfflineUI;
        Object& root = ui::Node(o, "root", {900, 1100});
        ui->root = Handle<Object>(&root);
        Object& lock = ui::Node(root, "lockNode", {900, 1100});
        ui->lockNode = Handle<Object>(&lock);
        ui->unlockTime = Handle<Text>(&ui::AddText(lock, "unlockTime", "", 40));
        ui::AddButton(lock, "VideoUnlockBtn").onClick.Bind<&OfflineUI::OnClickVideoUnlock>(ui);
        Object& loadLock = ui::Node(lock, "LoadingVideoUnlockObj", {900, 1100});
        ui->LoadingVideoUnlockObj = Handle<Object>(&loadLock);
        loadLock.SetActive(false);
        Object& reward = ui::Node(root, "rewardNode", {900, 1100});
        ui->rewardNode = Handle<Object>(&reward);
        ui::AddButton(reward, "NormalBtn").onClick.Bind<&OfflineUI::OnClickNormal>(ui);
        ui::AddButton(reward, "VideoGetBtn").onClick.Bind<&OfflineUI::OnClickVideoGet>(ui);
        Object& loadReward = ui::Node(reward, "LoadingDoubleGetObj", {900, 1100});
        ui->LoadingDoubleGetObj = Handle<Object>(&loadReward);
        loadReward.SetActive(false);
        ui::AddButton(root, "CloseBtn").onClick.Bind<&OfflineUI::OnClickClose>(ui);
    });
    // The component is registered for widget trees, which fill its fields by name through
    // BindField; the template below builds the whole button in code and sets the same handles
    // directly.
    WidgetTree::RegisterComponent("OfflineItem",
                                  [](Object& o) { return o.AddComponent<OfflineItem>(); });
    TemplateRegistry::Register({"OfflineItem", [](Object& o) {
                                    auto* item = o.AddComponent<OfflineItem>();
                                    Button& b = ui::AddButton(o, "OfflineBtn", {160, 160});
                                    b.onClick.Bind<&OfflineItem::OnClickOpenView>(item);
                                    item->LockItem = Handle<Object>(&ui::Node(o, "LockItem"));
                                    Object& open = ui::Node(o, "UnlockItem");
                                    item->UnlockItem = Handle<Object>(&open);
                                    // The animated object is the unlocked picture itself, so the
                                    // rotation reset in Update acts on UnlockItem.
                                    item->anim = Handle<Object>(&open);
                                    item->text = Handle<Text>(&ui::AddText(o, "text", "", 28));
                                }});
}
