/*
 * Lets a player unlock one item with gold or rewarded videos. PreSetData hands the dialog its item
 * and fills the widgets, so it has to come before a tap on either button; without an item both do
 * nothing. A gold purchase is settled at once in BuyWithGold, which is static and serves the
 * shop's cells too. A video purchase spans many frames: OnClickVideoGet remembers the item in
 * videoFor_, Update waits for an ad, and OnRewardVideoComplete counts the reward and grants the
 * skin. The counts live in DataUtil, not in the dialog.
 */
#include "economy/shop/buy_skin_ui.h"

#include "activities/sound/music_manager.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/ui/layout.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId GoldShopUI = ScreenId::Named("GoldShopUI");
}  // namespace UIEnum

namespace {

// For shoes with id 3 the key is AdGetNumShoes3. The member's name is part of it, so renaming a
// kind would lose sight of counts already stored.
std::string CountKey(SkinTypeEnum kind, int id) {
    return "AdGetNum" + engine::EnumName(kind) + std::to_string(id);
}

void ShowGoldShop() {
    if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::GoldShopUI);
}

void PlayGold() {
    if (MusicManager::IsInit()) MusicManager::Instance()->PlayGold();
}

// Builds the widgets with placeholder texts and gives BuySkinUI handles to those it changes later;
// PreSetData puts in the item's values.
void Build(engine::Object& o) {
    using namespace engine;
    auto* ui = o.AddComponent<BuySkinUI>();
    Object& panel = ui::Node(o, "root", {700, 600});
    ui->root = panel.handle();
    ui::AddText(panel, "Title", "Unlock", 36).rectTransform().SetAnchoredPosition({0, 240});
    Image& icon = ui::AddImage(panel, "MainImg", {160, 160});
    icon.rectTransform().SetAnchoredPosition({0, 170});
    icon.raycastTarget = false;
    ui->MainImg = Handle<Image>(&icon);
    Text& price = ui::AddText(panel, "GoldPrice", "0", 30);
    price.rectTransform().SetAnchoredPosition({0, 120});
    ui->GoldPrice = Handle<Text>(&price);
    Text& num = ui::AddText(panel, "GetNumText", "0/2", 30);
    num.rectTransform().SetAnchoredPosition({0, 60});
    ui->GetNumText = Handle<Text>(&num);
    Button& gold = ui::AddButton(panel, "GoldBuyBtn", {200, 80});
    ui::AddText(gold.gameObject(), "Text", "Gold", 28);
    gold.onClick.Bind<&BuySkinUI::OnClickGoldBuy>(ui);
    ui->GoldBuyObj = gold.gameObject().handle();
    Button& video = ui::AddButton(panel, "VideoGetBtn", {200, 80});
    video.rectTransform().SetAnchoredPosition({100, 10});
    ui::AddText(video.gameObject(), "Text", "Video", 28);
    video.onClick.Bind<&BuySkinUI::OnClickVideoGet>(ui);
    ui->VideoGetObj = video.gameObject().handle();
    Button& close = ui::AddButton(panel, "CloseBtn", {80, 80});
    close.rectTransform().SetAnchoredPosition({300, 260});
    ui::AddText(close.gameObject(), "Text", "X", 28);
    close.onClick.Bind<&BuySkinUI::OnClickClose>(ui);
    Object& loading = ui::Node(panel, "LoadingBG", {700, 600});
    ui::AddText(loading, "Text", "Loading", 28);
    loading.SetActive(false);
    ui->LoadingBG = loading.handle();
}

}  // namespace

void BuySkinUI::RegisterScreen() {
    UIManager::RegisterScreen("BuySkinUI", Build);
}

int BuySkinUI::GetSkinItemNum(SkinTypeEnum kind, int id) {
    return DataUtil::GetInt(CountKey(kind, id), 0);
}

void BuySkinUI::AddSkinItemNum(SkinTypeEnum kind, int id) {
    DataUtil::SetInt(CountKey(kind, id), GetSkinItemNum(kind, id) + 1);
}

bool BuySkinUI::IsStoredUnlock(SkinTypeEnum kind, int id) {
    return LocalDataManager::IsInit() && LocalDataManager::Instance()->IsStoredUnlock(kind, id);
}

bool BuySkinUI::BuyWithGold(const SkinDataItem& item) {
    if (!LocalDataManager::IsInit()) return false;
    LocalDataManager& local = *LocalDataManager::Instance();
    // An item already unlocked skips the payment, yet it is still granted and reported, and the
    // result is true.
    if (!IsStoredUnlock(item.TypeEnum, item.skinId)) {
        // A negative price is refused as well, since taking it away would add gold.
        if (local.gold < item.gold || item.gold < 0) {
            ShowGoldShop();
            return false;
        }
        PlayGold();
        local.ChangeGold(-item.gold);
    }
    SkinManager::Grant(item.TypeEnum, item.skinId);
    UmengManager::SendEvent(UmengEvent::unlock_skin_gold, item.name);
    return true;
}

void BuySkinUI::PreSetData(std::shared_ptr<SkinDataItem> item,
                           std::shared_ptr<engine::SpriteAsset> icon) {
    data = std::move(item);
    // A null item still replaces the old one, so the buy buttons stop working while the widgets
    // keep their former values.
    if (!data) return;
    if (GoldPrice) GoldPrice->text = std::to_string(data->gold);
    iconScale = (data->TypeEnum == SkinTypeEnum::Accessory || data->TypeEnum == SkinTypeEnum::Shoes)
                    ? 1.5f
                    : 1.0f;
    if (engine::Image* img = MainImg.get()) {
        img->SetSprite(std::move(icon));
        img->SetNativeSize();
        img->gameObject().transform().localScale = {iconScale, iconScale, 1};
    }
    if (VideoGetObj) VideoGetObj->SetActive(data->canVideoUnlock);
    // The gold button sits at x -100 beside the video button at 100, or in the middle when there
    // is no video choice.
    if (GoldBuyObj)
        engine::EnsureRect(*GoldBuyObj)
            .SetAnchoredPosition({data->canVideoUnlock ? -100.0f : 0.0f, 10.0f});
    if (GetNumText)
        GetNumText->text =
            data->TypeEnum == SkinTypeEnum::BackgroundNew
                ? "0/1"
                : std::to_string(GetSkinItemNum(data->TypeEnum, data->skinId)) + "/2";
}

void BuySkinUI::OnInit() {
    UITween = true;
    // subscribed_ keeps the handler from being added twice, and it stays unset when no AdManager
    // exists yet.
    if (AdManager::IsInit() && !subscribed_) {
        subscribed_ = true;
        AdManager::Instance()->RewardVideoComplete.Subscribe(
            this, [this](VideoAdEnum kind) { OnRewardVideoComplete(kind); });
    }
}

void BuySkinUI::OnShow() {
    ResetLoading();
    showWhenReady = false;
}

// videoFor_ is left alone here, so a video that completes after the dialog closed still pays its
// item.
void BuySkinUI::OnHide() {
    ResetLoading();
    showWhenReady = false;
}

// Ends a wait but leaves showWhenReady alone, since Update reads that flag right after calling
// this.
void BuySkinUI::ResetLoading() {
    adWaitTimer = kAdWaitSeconds;
    IsLoadingAd = false;
    if (LoadingBG) LoadingBG->SetActive(false);
}

void BuySkinUI::OnClickGoldBuy() {
    if (!data) return;
    UmengManager::SendEvent(UmengEvent::btn_unlock_skin_gold, data->name);
    if (BuyWithGold(*data)) Hide();
}

void BuySkinUI::OnClickVideoGet() {
    if (IsLoadingAd || !data) return;
    UmengManager::SendEvent(UmengEvent::btn_unlock_skin_video_click, data->name);
    videoFor_ = data;
    // With no ad ready, the wait is set up before the request below, and Update repeats the
    // request once an ad is there.
    if (!AdManager::IsRewardedAdReady()) {
        ResetLoading();
        IsLoadingAd = true;
        showWhenReady = true;
    }
    AdManager::ShowRewardVideo(VideoAdEnum::UNLOCK_SKIN);
}

void BuySkinUI::Update() {
    if (!IsLoadingAd) return;
    if (AdManager::IsRewardedAdReady()) {
        ResetLoading();
        if (showWhenReady) {
            showWhenReady = false;
            AdManager::ShowRewardVideo(VideoAdEnum::UNLOCK_SKIN);
        }
        return;
    }
    if (LoadingBG) LoadingBG->SetActive(true);
    // The wait runs down by frame time from 30 seconds. When it runs out, the pending request is
    // dropped and a tip tells the player.
    adWaitTimer -= gameObject().runtime().time().deltaTime;
    if (adWaitTimer <= 0) {
        ResetLoading();
        showWhenReady = false;
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}

void BuySkinUI::OnRewardVideoComplete(VideoAdEnum kind) {
    if (kind != VideoAdEnum::UNLOCK_SKIN || !videoFor_) return;
    // Taking the item out of videoFor_ means that a further completion of this kind pays nothing
    // until a video is asked for again.
    std::shared_ptr<SkinDataItem> item = std::exchange(videoFor_, nullptr);
    AddSkinItemNum(item->TypeEnum, item->skinId);
    int count = GetSkinItemNum(item->TypeEnum, item->skinId);
    // The count already includes this video. For shoes the first gives 1 and stops here, and the
    // second gives 2 and grants; a background passes at 1.
    if (count <= 1 && item->TypeEnum != SkinTypeEnum::BackgroundNew) {
        if (GetNumText && data == item) GetNumText->text = "1/2";
        return;
    }
    PlayGold();
    SkinManager::Grant(item->TypeEnum, item->skinId);
    UmengManager::SendEvent(UmengEvent::unlock_skin_video, item->name);
    // A dialog that has been handed another item since stays open.
    if (data == item) Hide();
}
