/*
 * Runs the gold shop, the coin fly, the gold counter and a pool of coins. The shop builds a row
 * per entry of its list, and a row either asks for a rewarded ad or opens the mini-game. The
 * completed ad comes back to the shop, not to the row: the shop sends ShowAddGoldEffect and adds
 * the gold. The coin fly listens for that event while enabled and moves its coins to the target
 * frame by frame. The counter is not told of changes but reads the stored amount at intervals.
 */
#include "economy/gold/gold_shop_ui.h"

#include <algorithm>

#include "activities/sound/music_manager.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_enum.h"
#include "framework/screens/main_ui.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"

namespace {

// Both names serve to register a template and to instantiate it. "GoldCoin" is also the default of
// CoinsPoolManager::CoinPrefab, so the two have to change together.
constexpr const char* kRowTemplate = "GoldShopItem";
constexpr const char* kCoinTemplate = "GoldCoin";

}  // namespace

// ---- a row

void GoldShopItem::ResetLoading() {
    // Puts the row back to idle with a full 30 second wait. waittingForADLoaded is left alone,
    // because Update still reads it after this call to decide whether to show the ad.
    loadingTimer = kAdWait;
    IsLoadingAd = false;
    SetActive(LoadingBg, false);
}

void GoldShopItem::SetData(const GoldShopData& row, GoldShopUI* shop) {
    rowData = row;
    if (auto* t = desc.get()) t->text = row.desc;
    // Everything optional is hidden first and then shown by type, so a row given new data keeps
    // nothing of its former type. A type without a branch shows the description alone.
    SetActive(iconGold, false);
    SetActive(adBtn, false);
    SetActive(haveTime, false);
    SetActive(tofuBtn, false);
    if (row.type == GoldShopEnum::BuyRewardAd) {
        SetActive(iconGold, true);
        SetActive(adBtn, true);
    } else if (row.type == GoldShopEnum::ToFuGame) {
        SetActive(iconGold, true);
        SetActive(tofuBtn, true);
    }
    owner = shop;
    ResetLoading();
}

void GoldShopItem::BuyGoldBuyAd() {
    // While a wait runs, more presses are dropped; otherwise each one would start the 30 seconds
    // again.
    if (IsLoadingAd) return;
    if (!AdManager::IsRewardedAdReady()) {
        ResetLoading();
        IsLoadingAd = true;
        // Tells Update to show the ad by itself once one is ready. IsLoadingAd alone only runs the
        // overlay and the timer.
        waittingForADLoaded = true;
    }
    UmengManager::SendEvent(UmengEvent::btn_gold_shop_video, rowData.name);
    AdManager::ShowRewardVideo(VideoAdEnum::FREE_GOLD);
}

void GoldShopItem::OnClickToFuGame() {
    // Cleared before the eating check, so even a refused press cancels the ad that would otherwise
    // start by itself later.
    waittingForADLoaded = false;
    if (Service<IGoldLinks>::Get().IsRoleEating()) return;
    UmengManager::SendEvent(UmengEvent::btn_gold_shop_tofu_game);
    if (auto* ui = UIManager::Instance()) ui->Hide(UIEnum::GoldShopUI);
    Service<IGoldLinks>::Get().ShowTofuLayer();
    ResetLoading();
}

void GoldShopItem::Update() {
    gameObject().transform().localScale = {1, 1, 1};
    // A row switches itself off while the random-outfit panel shows. GoldShopUI::OnHide switches
    // it on again, so the row stays away until the shop is hidden.
    if (GoldShopUI::LockPanelShowing()) {
        gameObject().SetActive(false);
        return;
    }
    if (!IsLoadingAd) return;
    if (AdManager::IsRewardedAdReady()) {
        ResetLoading();
        // The flag is read after ResetLoading and cleared before the ad is asked for, so one wait
        // leads to one ad. If the flag was dropped meanwhile, by the mini-game button for example,
        // the overlay just goes away.
        if (waittingForADLoaded) {
            waittingForADLoaded = false;
            AdManager::ShowRewardVideo(VideoAdEnum::FREE_GOLD);
        }
        return;
    }
    SetActive(LoadingBg, true);
    loadingTimer -= runtime().time().deltaTime;
    // After 30 seconds of frame time without an ad the row gives up. It drops the pending ad too,
    // so none starts after the player was told there is none.
    if (loadingTimer <= 0) {
        ResetLoading();
        waittingForADLoaded = false;
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}

// ---- the shop

void GoldShopUI::OnInit() {
    engine::Object* parent = content.get();
    // Without a content node the shop has no rows. A row that fails to instantiate is skipped and
    // the rest are still made.
    if (!parent) return;
    for (const GoldShopData& row : golds) {
        engine::Object* obj = runtime().Instantiate(kRowTemplate, parent);
        if (!obj) continue;
        if (auto* item = obj->GetComponent<GoldShopItem>()) item->SetData(row, this);
        // Kept so that OnHide can reach rows that have switched themselves off.
        rowObjects.push_back(engine::Handle<engine::Object>(obj));
    }
}

void GoldShopUI::Start() {
    if (auto* ads = AdManager::Instance()) {
        ads->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum k) { OnReward(k); });
        ads->RewardVideoFail.Subscribe(this, [](VideoAdEnum) {});
        ads->RewardVideoDiaplayed.Subscribe(this, [](VideoAdEnum) {});
    }
}

void GoldShopUI::OnReward(VideoAdEnum kind) {
    // The wheel listens to the same ad event, so each listener has to pick out its own kind.
    // Without this check a wheel ad would also pay the shop's 100 gold.
    if (kind != VideoAdEnum::FREE_GOLD) return;
    EventManager::Send(ListenerType::ShowAddGoldEffect);
    if (auto* local = LocalDataManager::Instance()) local->ChangeGold(kAdGold);
}

void GoldShopUI::Update() {
    // The root holds the panel; the screen object itself keeps covering its canvas.
    engine::Object* panel = root ? root.get() : &gameObject();
    auto& rect = engine::EnsureRect(*panel);
    float height = 840;
    // While the random-outfit panel shows, the height follows the content plus 200: content 400
    // high gives a panel of 600 instead of 840.
    if (LockPanelShowing())
        if (engine::Object* c = content.get()) height = engine::EnsureRect(*c).sizeDelta().y + 200;
    rect.SetSizeDelta({600, height});
}

void GoldShopUI::OnHide() {
    // Undoes what the rows did while the shop was open: those hidden by the outfit panel return,
    // and pending ads are forgotten so that none starts by itself when the shop is next shown.
    for (auto& h : rowObjects)
        if (engine::Object* row = h.get()) {
            row->SetActive(true);
            if (auto* item = row->GetComponent<GoldShopItem>()) item->waittingForADLoaded = false;
        }
}

void GoldShopUI::OnClickHide() {
    Hide();
    UmengManager::SendEvent(UmengEvent::btn_hide_shop);
}

// ---- the coin fly

void AddGoldEffect::OnInit() {
    UITween = false;
}

void AddGoldEffect::Start() {
    coins.clear();
    if (engine::Object* first = goldPrefab.get()) {
        // The coin made with the screen is flown as well, so the default goldCount of 5 gives 6
        // coins.
        coins.push_back(goldPrefab);
        first->SetActive(false);
    }
    for (int i = 0; i < goldCount; ++i)
        if (engine::Object* c = runtime().Instantiate(kCoinTemplate, &gameObject())) {
            c->transform().SetPosition(gameObject().transform().position());
            c->SetActive(false);
            coins.push_back(engine::Handle<engine::Object>(c));
        }
    // A target set beforehand is kept; otherwise the main screen's gold target is looked up, once,
    // here.
    if (!target.get())
        if (auto* ui = UIManager::Instance())
            if (engine::Object* main = ui->GetUI(UIEnum::Main))
                if (auto* m = main->GetComponent<MainUI>()) target = m->addGoldTarget;
}

void AddGoldEffect::OnEnable() {
    // The flag keeps one registration per effect. A second one would run Play twice for a single
    // event.
    if (listening_) return;
    listening_ = true;
    EventManager::On(ListenerType::ShowAddGoldEffect,
                     EventCallBack<>::Of<&AddGoldEffect::Play>(this));
}

void AddGoldEffect::OnDisable() {
    if (listening_) {
        listening_ = false;
        // Off is called only while the event has listeners, and with the same method and object
        // that were given to On.
        if (EventManager::Count(ListenerType::ShowAddGoldEffect) > 0)
            EventManager::Off(ListenerType::ShowAddGoldEffect,
                              EventCallBack<>::Of<&AddGoldEffect::Play>(this));
    }
    // Coins caught in flight are hidden at once. flying_ may stay true; the next Update finds no
    // active coin and clears it.
    for (auto& h : coins) SetActive(h, false);
}

// Puts every coin back round the effect, also those still flying from an earlier call, so a second
// grant restarts the show instead of adding coins.
void AddGoldEffect::Play() {
    const engine::Vector3 origin = gameObject().transform().position();
    auto& random = runtime().random();
    for (auto& h : coins) {
        engine::Object* c = h.get();
        if (!c) continue;
        c->SetActive(true);
        const float r1 = random.Value(), r2 = random.Value();
        // The offset is centred on the effect: with maxOffsetX 200, a random value of 0.75 gives
        // 150 - 100, which is 50 to the right.
        c->transform().SetPosition({origin.x + r1 * maxOffsetX - maxOffsetX / 2,
                                    origin.y + r2 * maxOffsetY - maxOffsetY / 2, 0});
    }
    flying_ = true;
    if (auto* music = MusicManager::Instance()) music->PlayGold();
}

void AddGoldEffect::Update() {
    // Coins fly only after Play; the coins are looked at until the last has landed.
    if (!flying_) return;
    engine::Object* t = target.get();
    if (!t) return;
    // The target's place is a walk up its parents: asked only while a coin flies.
    if (std::none_of(coins.begin(), coins.end(), [](auto& h) {
            engine::Object* c = h.get();
            return c && c->activeSelf();
        })) {
        flying_ = false;
        return;
    }
    // Read again each frame, so the coins follow a target that moves.
    targetPosition = t->transform().position();
    // The share of the remaining distance covered per frame. Above 1 a coin would overshoot the
    // target, below 0 it would fly away from it.
    const float k = std::clamp(speed, 0.0f, 1.0f);
    for (auto& h : coins) {
        engine::Object* c = h.get();
        if (!c || !c->activeSelf()) continue;
        auto& tr = c->transform();
        const engine::Vector3 p = tr.position();
        // Moving by a share never quite arrives, so a coin within 1 unit counts as landed. At
        // speed 0.1 a coin 100 away goes to 90, then 81, and lands after about 44 frames.
        if ((targetPosition - p).Magnitude() < 1) {
            c->SetActive(false);
            continue;
        }
        tr.SetPosition(p + (targetPosition - p) * k);
    }
}

int AddGoldEffect::ActiveCoins() const {
    int n = 0;
    for (auto& h : coins)
        if (auto* c = h.get(); c && c->activeSelf()) ++n;
    return n;
}

// ---- the counter and the pool

bool GoldUtil::BindField(const std::string& name, engine::Object& o) {
    auto* t = o.GetComponent<engine::Text>();
    // Claims only the name "goldText" on an object that has a Text; false tells the caller that
    // nothing was bound.
    if (name != "goldText" || !t) return false;
    goldText = engine::Handle<engine::Text>(t);
    return true;
}

void GoldUtil::Update() {
    // A change of gold can take up to 30 frames to appear, about half a second at 60 frames a
    // second.
    if (runtime().time().frameCount % 30 != 0) return;
    auto* local = LocalDataManager::Instance();
    if (!local) return;
    if (auto* t = goldText.get()) t->text = std::to_string(local->gold);
}

void CoinsPoolManager::Start() {
    for (int i = 0; i < PreloadNum; ++i)
        if (engine::Object* c = runtime().Instantiate(CoinPrefab, &gameObject())) {
            c->SetActive(false);
            coinPool.push_back(engine::Handle<engine::Object>(c));
        }
}

engine::Object* CoinsPoolManager::GetCoin() {
    // Being inactive is the only mark of a free coin, so whoever switches a pooled coin off gives
    // it back, with or without Recyele.
    for (auto& h : coinPool)
        if (engine::Object* c = h.get(); c && !c->activeSelf()) {
            c->SetActive(true);
            return c;
        }
    // With all coins in use the pool grows by one and keeps it; nothing here shrinks the pool.
    // Null comes back only when the template cannot be made.
    engine::Object* c = runtime().Instantiate(CoinPrefab, &gameObject());
    if (!c) return nullptr;
    c->SetActive(true);
    coinPool.push_back(engine::Handle<engine::Object>(c));
    return c;
}

void CoinsPoolManager::Recyele(engine::Object* coin) {
    if (!coin) return;
    // The coin may have been moved under another parent while in use, so it is taken back under
    // the pool. It is not added to coinPool: a coin made elsewhere is hidden but never handed out.
    coin->SetParent(&gameObject());
    coin->SetActive(false);
}

void RegisterGoldShopScreens() {
    using namespace engine;
    // Lets a widget tree create the counter by name; GoldUtil::BindField then takes the text it
    // writes to.
    WidgetTree::RegisterComponent("GoldUtil", [](Object& o) { return o.AddComponent<GoldUtil>(); });
    TemplateRegistry::Register({kCoinTemplate, [](Object& o) {
                                    ui::AddImage(o, "Coin", {40, 40}).spriteName = "gold_icon";
                                }});
    TemplateRegistry::Register(
        {kRowTemplate, [](Object& o) {
             auto* item = o.AddComponent<GoldShopItem>();
             EnsureRect(o).SetSizeDelta({560, 160});
             item->desc = Handle<Text>(&ui::AddText(o, "desc", "", 30));
             item->iconGold = Handle<Object>(&ui::Node(o, "iconGold", {60, 60}));
             Button& ad = ui::AddButton(o, "adBtn");
             // The handler is bound to this row's own component, so each row's buttons act on that
             // row alone.
             ad.onClick.Bind<&GoldShopItem::BuyGoldBuyAd>(item);
             item->adBtn = Handle<Object>(&ad.gameObject());
             Button& tofu = ui::AddButton(o, "tofuBtn");
             tofu.onClick.Bind<&GoldShopItem::OnClickToFuGame>(item);
             item->tofuBtn = Handle<Object>(&tofu.gameObject());
             item->haveTime = Handle<Object>(&ui::AddText(o, "haveTime", "", 24).gameObject());
             Object& loading = ui::Node(o, "LoadingBg", {560, 160});
             item->LoadingBg = Handle<Object>(&loading);
             loading.SetActive(false);
         }});
    UIManager::RegisterScreen("GoldShopUI", [](Object& o) {
        auto* ui = o.AddComponent<GoldShopUI>();
        ui->uiEnum = UIEnum::GoldShopUI;
        // OnInit makes the rows from this list, so it has to be filled while the screen is being
        // built. The order here is the order shown.
        ui->golds = {{"video", "1", GoldShopEnum::BuyRewardAd, "Watch a video: 100 gold"},
                     {"tofu", "3", GoldShopEnum::ToFuGame, "Play Tofu for gold"}};
        Object& root = ui::Node(o, "root", {600, 840});
        ui->root = Handle<Object>(&root);
        Object& content = ui::Node(root, "content", {600, 400});
        ui->content = Handle<Object>(&content);
        ui::AddButton(root, "CloseBtn").onClick.Bind<&GoldShopUI::OnClickHide>(ui);
    });
    UIManager::RegisterScreen("AddGoldEffect", [](Object& o) {
        auto* fx = o.AddComponent<AddGoldEffect>();
        fx->uiEnum = UIEnum::AddGoldEffect;
        Object& root = ui::Node(o, "root", {10, 10});
        fx->root = Handle<Object>(&root);
        // This coin becomes coins[0] in AddGoldEffect::Start. If it cannot be made, the effect
        // flies only the ones it instantiates there.
        Object* coin = Runtime::Current().Instantiate(kCoinTemplate, &o);
        if (coin) fx->goldPrefab = Handle<Object>(coin);
    });
}
