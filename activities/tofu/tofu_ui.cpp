#include "activities/tofu/tofu_ui.h"

#include <algorithm>
#include <cmath>

#include "activities/tofu/tofu_manager.h"
#include "economy/sdk/ad_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_enum.h"
#include "framework/language/language_manager.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/runtime.h"
#include "tools/chat/chat_screens.h"

namespace {

float FrameTime(const engine::Component& c) {
    return c.runtime().time().deltaTime;
}

std::string Text(LanguageEnum key) {
    LanguageManager* lm = LanguageManager::Instance();
    return lm ? lm->GetLanguage(key) : engine::EnumName(key);
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

bool Active(const engine::Object* o) {
    return o && o->activeSelf();
}

}  // namespace

// ---- shared ----

bool TofuPanel::IsShown() const {
    return gameObject().activeSelf();
}

void TofuPanel::SetShown(bool shown) {
    gameObject().SetActive(shown);
}

tofu::TofuGame* TofuPanel::Game() {
    TofuManager* m = TofuManager::Instance();
    return m ? &m->game : nullptr;
}

void TofuPanel::Subscribe() {
    if (subscribed_ || !TakesAds()) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    subscribed_ = true;
    // Never unsubscribed: the subscriptions end with this component.
    ads->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum k) { RewardVideoComplete(k); });
    ads->RewardVideoFail.Subscribe(this, [this](VideoAdEnum k) { RewardVideoFail(k); });
    ads->RewardVideoFailedDisplayed.Subscribe(
        this, [this](VideoAdEnum k) { RewardVideoFailedDisplayed(k); });
    ads->RewardVideoDiaplayed.Subscribe(this, [this](VideoAdEnum k) { RewardVideoDiaplayed(k); });
}

void TofuAdWaitPanel::ResetLoading() {
    adWaitTimer = 30;
    IsLoadingAd = false;
    SetActive(LoadingBg, false);
}

void TofuAdWaitPanel::StepAdWait(float frameTime) {
    if (!IsLoadingAd) return;
    if (AdManager::IsRewardedAdReady()) {
        ResetLoading();
        return;
    }
    SetActive(LoadingBg, true);
    adWaitTimer -= frameTime;
    if (adWaitTimer <= 0) {
        ResetLoading();
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}

// ---- start screen ----

void TofuGameUI::Show() {
    Analytics().SendEvent("ui_show", "TofuGameUI");
    SetShown(true);
}

void TofuGameUI::Hide() {
    Analytics().SendEvent("ui_hide", "TofuGameUI");
    SetShown(false);
}

void TofuGameUI::Update() {
    Subscribe();
    if (addTryAnim >= 0) {
        addTryAnim -= FrameTime(*this);
        if (addTryAnim < 0) AddTryDoubleGoldAnimComplete();
    }
    LocalDataManager* d = LocalDataManager::Instance();
    if (!d) return;
    SetText(maxScore, std::to_string(d->maxScore));
    // The double-gold button never shows.
    SetActive(doubleGoldBtn, false);
    SetText(doubleEndTime, "");
    if (d->hasDoubleGold()) {
        if (scaleAnimationPlaying) {
            scaleAnimationPlaying = false;
            if (scaleTarget) scaleTarget->transform().localScale = engine::Vector3::one();
        }
    } else {
        if (!scaleAnimationPlaying) {
            scaleAnimationPlaying = true;
            pulseTime_ = 0;
        }
        pulseTime_ += FrameTime(*this);
        float s = 1 + 0.05f * std::sin(pulseTime_ * 2 * 3.14159265f);
        if (scaleTarget) scaleTarget->transform().localScale = {s, s, 1};
    }
}

void TofuGameUI::OnClickPlayBtn() {
    if (tofu::TofuGame* g = Game()) g->StartPlay();
    Analytics().SendEvent("btn_tofu_play");
}

void TofuGameUI::OnClickBack() {
    if (TofuManager* m = TofuManager::Instance()) m->OnClickBack();
}

void TofuGameUI::OnRankingListBtnPressed() {
    // The manager sends the button's event, shows the panel and asks the app server.
    if (TofuManager* m = TofuManager::Instance()) m->ShowRank();
}

void TofuGameUI::OnClickAddDoubleGold() {
    AdManager::ShowRewardVideo(VideoAdEnum::ADD_DOUBLE_GOLD_TIME);
}

void TofuGameUI::RewardVideoComplete(VideoAdEnum kind) {
    if (kind != VideoAdEnum::ADD_DOUBLE_GOLD_TIME) return;
    if (LocalDataManager* d = LocalDataManager::Instance()) d->AddDoubleGoldEndTime();
}

void TofuGameUI::AddTryDoubleGoldAnim() {
    SetActive(goldIcon, true);
    addTryAnim = kTryAnimSeconds;
}

void TofuGameUI::AddTryDoubleGoldAnimComplete() {
    addTryAnim = -1;
    SetActive(goldIcon, false);
    if (tofu::TofuGame* g = Game()) g->StartPlay();
}

// ---- playing screen ----

void TofuPlayingUI::Show() {
    SetShown(true);
    SetText(goldText, "0");
    Analytics().SendEvent("ui_show", "TofuPlayingUI");
}

void TofuPlayingUI::Hide() {
    SetShown(false);
    SetText(goldText, "0");
    Analytics().SendEvent("ui_hide", "TofuPlayingUI");
}

void TofuPlayingUI::OnEnable() {
    // Invisible until the alert animation shows it.
    if (alertText) alertText->color.a = 0;
    if (tofu::TofuGame* g = Game()) alertsSeen_ = g->alertCount;
}

void TofuPlayingUI::ShowAlert(int addScore) {
    SetText(alertText, "+" + std::to_string(addScore));
    anim = kAlertSeconds;
    if (alertText) alertText->color.a = 1;
}

void TofuPlayingUI::Update() {
    const float dt = FrameTime(*this);
    if (anim >= 0) {
        anim -= dt;
        if (anim < 0 && alertText) alertText->color.a = 0;
    }
    if (tofu::TofuGame* g = Game()) {
        SetText(score, std::to_string(g->score));
        if (g->alertCount != alertsSeen_) {
            alertsSeen_ = g->alertCount;
            ShowAlert(g->lastAlert);
        }
        SetActive(tofuGuide, g->guideShown);
    }
    if (isFly && goldIcon && goldBar) {
        engine::Vector3& p = goldIcon->transform().localPosition;
        const engine::Vector3 to = goldBar->transform().localPosition;
        p = p + (to - p) * 0.1f;
        if ((to - p).Magnitude() < 3) {
            isFly = false;
            goldIcon->SetActive(false);
        }
    }
}

void TofuPlayingUI::AddGold(int count) {
    currentAddGoldCount = count;
    Invoke("AddGoldInvoke", 0.4f, [this] { AddGoldInvoke(); });
}

void TofuPlayingUI::AddGoldInvoke() {
    // The screens have no camera of their own: the coin starts where its start point sits.
    if (goldIcon) {
        goldIcon->SetActive(true);
        if (goldPoint) goldIcon->transform().localPosition = goldPoint->transform().localPosition;
    }
    SetText(addGoldCount, "x" + std::to_string(currentAddGoldCount));
    isFly = true;
    if (TofuManager* m = TofuManager::Instance()) m->PlayGold();
    if (tofu::TofuGame* g = Game()) SetText(goldText, std::to_string(g->GetGoldCount));
}

void TofuPlayingUI::OnClickTofuGuide() {
    // The game hides the guide, jumps and counts the showing when the guide is up.
    tofu::TofuGame* g = Game();
    if (!g || !g->guideShown) return;
    SetActive(tofuGuide, false);
    g->Tap();
}

// ---- relive screen ----

void TofuReliveUI::Show(int finishscore) {
    finishScore = finishscore;
    SetShown(true);
    isCounting = true;
    isWatchingAd = false;
    reliveEndTime = 5;
    if (!timeSprites.empty()) SetDigit(timeSprites.size() - 1);
    SetActive(closeBtn, false);
    Invoke("ShowCloseBtn", 2.0f, [this] { ShowCloseBtn(); });
    ResetLoading();
}

void TofuReliveUI::Hide() {
    ResetLoading();
    CancelInvoke("ShowCloseBtn");
    if (tofu::TofuGame* g = Game()) g->reliveCountdownPaused = false;
    isWatchingAd = false;
    SetShown(false);
}

void TofuReliveUI::ShowCloseBtn() {
    SetActive(closeBtn, true);
}

void TofuReliveUI::SetDigit(size_t index) {
    digit_ = static_cast<int>(index);
    if (endTime && index < timeSprites.size()) endTime->spriteName = timeSprites[index];
}

int TofuReliveUI::digit() const {
    return digit_;
}

void TofuReliveUI::OnClickRelive() {
    if (IsLoadingAd) return;
    Analytics().SendEvent("btn_tofu_relive_video");
    if (AdManager::IsRewardedAdReady()) {
        isWatchingAd = true;  // the countdown waits for the video
    } else {
        isWatchingAd = false;
        ResetLoading();
        IsLoadingAd = true;
    }
    if (tofu::TofuGame* g = Game()) g->reliveCountdownPaused = isWatchingAd;
    AdManager::ShowRewardVideo(VideoAdEnum::TO_FU_RELIVE);
}

void TofuReliveUI::Update() {
    Subscribe();
    StepAdWait(FrameTime(*this));
    tofu::TofuGame* g = Game();
    if (!g || !isCounting) return;
    // The game counts the seconds down (and hands over at 0); the screen shows the digit.
    g->reliveCountdownPaused = isWatchingAd;
    reliveEndTime = g->reliveEndTime;
    const int index = static_cast<int>(reliveEndTime);
    if (index >= 0 && static_cast<size_t>(index) < timeSprites.size())
        SetDigit(static_cast<size_t>(index));
}

void TofuReliveUI::RewardVideoComplete(VideoAdEnum kind) {
    if (kind != VideoAdEnum::TO_FU_RELIVE) return;
    // The game relives in its next frame and leaves this screen.
    if (tofu::TofuGame* g = Game()) g->RelivePaid();
    isWatchingAd = false;
    ResetLoading();
}

void TofuReliveUI::RewardVideoFail(VideoAdEnum kind) {
    if (kind != VideoAdEnum::TO_FU_RELIVE) return;
    isWatchingAd = false;
    if (tofu::TofuGame* g = Game()) g->reliveCountdownPaused = false;
}

void TofuReliveUI::OnClickHide() {
    ResetLoading();
    Analytics().SendEvent("ui_tofu_relive_hide");
    OnResetGame();
}

void TofuReliveUI::OnResetGame() {
    isCounting = false;
    ResetLoading();
    Hide();
    if (tofu::TofuGame* g = Game()) g->CloseRelive();
}

// ---- result screen ----

void TofuGameOverUI::SetData(int gold, int curScore, int maxScore) {
    SetShown(true);
    normalGold = gold;
    doubleGold = 2 * gold;
    LocalDataManager* d = LocalDataManager::Instance();
    SetText(localGoldCount, std::to_string(d ? d->gold : 0));
    SetText(curScoreText, Text(LanguageEnum::Score) + std::to_string(curScore));
    SetText(maxScoreText,
            Text(LanguageEnum::MaxScore) + std::to_string(std::max(curScore, maxScore)));
    SetText(curGoldText, "x" + std::to_string(gold));
    SetText(doubleGoldText, Text(LanguageEnum::DoubleGold) + std::to_string(2 * gold));
    Analytics().SendEvent("ui_show", "TofuGameOverUI");
    ResetLoading();
}

void TofuGameOverUI::OnClickNormalGet() {
    tofu::TofuGame* g = Game();
    // The game pays once per showing and closes the screen a second later.
    if (!g || !g->ClaimGold(false)) return;
    EventManager::Send(ListenerType::ShowAddGoldEffect);
}

void TofuGameOverUI::OnClickDoubleGet() {
    if (IsLoadingAd) return;
    if (!AdManager::IsRewardedAdReady()) {
        ResetLoading();
        IsLoadingAd = true;
    }
    AdManager::ShowRewardVideo(VideoAdEnum::TOFU_DOUBLE_GOLD);
}

void TofuGameOverUI::OnGetDoubleGOld(VideoAdEnum kind) {
    if (kind != VideoAdEnum::TOFU_DOUBLE_GOLD) return;
    tofu::TofuGame* g = Game();
    if (!g || !g->ClaimGold(true)) return;
    EventManager::Send(ListenerType::ShowAddGoldEffect);
}

void TofuGameOverUI::OnClickClose() {
    if (tofu::TofuGame* g = Game()) g->CloseResult();
}

void TofuGameOverUI::Hide() {
    Analytics().SendEvent("ui_hide", "TofuGameOverUI");
    SetShown(false);
    ResetLoading();
}

void TofuGameOverUI::Update() {
    Subscribe();
    StepAdWait(FrameTime(*this));
}

// ---- gold offer and gold trial ----

void TofuGoldUI::Show() {
    SetShown(true);
    SetActive(closeBtn, false);
    Invoke("ShowCloseBtn", 2.0f, [this] { ShowCloseBtn(); });
}

void TofuGoldUI::Hide() {
    CancelInvoke("ShowCloseBtn");
    SetShown(false);
}

void TofuGoldUI::ShowCloseBtn() {
    SetActive(closeBtn, true);
}

void TofuGoldUI::OnClickVideo() {
    AdManager::ShowRewardVideo(VideoAdEnum::TO_FU_GOLD);
}

void TofuGoldUI::RewardVideoComplete(VideoAdEnum kind) {
    if (kind != VideoAdEnum::TO_FU_GOLD) return;
    if (LocalDataManager* d = LocalDataManager::Instance()) d->AddDoubleGoldEndTime();
    if (tofu::TofuGame* g = Game()) g->StartPlay();
}

void TofuGoldUI::OnClickHide() {
    Hide();
    if (tofu::TofuGame* g = Game()) g->StartPlay();
}

void TofuGoldTryUI::Show() {
    SetShown(true);
}

void TofuGoldTryUI::Hide() {
    SetShown(false);
}

void TofuGoldTryUI::OnClickTry() {
    if (LocalDataManager* d = LocalDataManager::Instance()) d->AddTryDoubleGoldEndTime();
    if (tofu::TofuGame* g = Game()) g->TryDoubleGoldClick();
    Hide();
}

// ---- ranking ----

void RankItem::OnShow(const tofu::RankRow& row) {
    rankData = row.rankData;
    if (ThreeRankImg) {
        ThreeRankImg->gameObject().SetActive(row.medal >= 0);
        if (row.medal >= 0 && static_cast<size_t>(row.medal) < ThreeSprites.size())
            ThreeRankImg->spriteName = ThreeSprites[static_cast<size_t>(row.medal)];
    }
    if (BgImg) BgImg->color = row.bg;
    RankNum = row.RankNum;
    SetText(RankNumText, row.RankNumText);
    // The chat entry screen's head pictures; a head that is not a decimal number shows none.
    if (HeadImg) {
        std::string sprite;
        if (auto* entry = UIManager::GetUI<ChatBeforeUI>(UIEnum::ChatBeforeUI);
            entry && row.headIndex >= 0)
            sprite = entry->GetSpriteByIndex(row.headIndex);
        HeadImg->spriteName = sprite;
    }
    SetText(PlayerNameText, row.PlayerNameText);
    SetText(ScoreText, row.ScoreText);
    SetActive(SelfBg, row.SelfBg);
}

void TofuGameRankUI::Show() {
    Analytics().SendEvent("ui_show", "TofuGameRankUI");
    if (Content) Content->transform().localPosition.y = 0;  // the list from its top
    SetShown(true);
}

void TofuGameRankUI::Hide() {
    Analytics().SendEvent("ui_hide", "TofuGameRankUI");
    SetShown(false);
}

void TofuGameRankUI::OnBackBtnPressed() {
    if (TofuManager* m = TofuManager::Instance()) m->rank.Hide();
    Hide();
}

void TofuGameRankUI::ShowGameRank(const std::vector<tofu::RankRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= items_.size()) {
            engine::Object& o =
                engine::ui::Node(*Content, "RankItem" + std::to_string(i), {600, 90});
            auto* item = o.AddComponent<RankItem>();
            item->BgImg = &engine::ui::AddImage(o, "Bg", {600, 90});
            item->ThreeRankImg = &engine::ui::AddImage(o, "Medal", {60, 60});
            item->RankNumText = &engine::ui::AddText(o, "RankNum");
            item->HeadImg = &engine::ui::AddImage(o, "Head", {70, 70});
            item->PlayerNameText = &engine::ui::AddText(o, "Name");
            item->ScoreText = &engine::ui::AddText(o, "Score");
            item->SelfBg = &engine::ui::Node(o, "SelfBg", {600, 90});
            items_.emplace_back(item);
        }
        if (RankItem* item = items_[i].get()) item->OnShow(rows[i]);
    }
}

// ---- the holder ----

namespace {

engine::Button& Button(engine::Object& parent, const char* name, std::function<void()> fn) {
    engine::Button& b = engine::ui::AddButton(parent, name);
    b.onClick.AddListener(std::move(fn));
    return b;
}

template <class T>
T* Screen(engine::Object& parent, const char* name) {
    engine::Object& o = engine::ui::Node(parent, name, {1080, 1920});
    T* s = o.AddComponent<T>();
    o.SetActive(false);
    return s;
}

}  // namespace

TofuUIUtil* TofuUIUtil::Build(engine::Object& parent) {
    using engine::ui::AddImage;
    using engine::ui::AddText;
    using engine::ui::Node;
    engine::Object& root = Node(parent, "TofuUIUtil", {1080, 1920});
    auto* util = root.AddComponent<TofuUIUtil>();

    auto* start = util->tofuGameUI = Screen<TofuGameUI>(root, "TofuGameUI");
    engine::Object& so = start->gameObject();
    start->maxScore = &AddText(so, "MaxScore", "0", 40);
    start->doubleEndTime = &AddText(so, "DoubleEndTime");
    start->doubleGoldBtn =
        &Button(so, "DoubleGoldBtn", [start] { start->OnClickAddDoubleGold(); }).gameObject();
    start->scaleTarget = &Button(so, "PlayBtn", [start] { start->OnClickPlayBtn(); }).gameObject();
    Button(so, "BackBtn", [start] { start->OnClickBack(); });
    Button(so, "RankBtn", [start] { start->OnRankingListBtnPressed(); });
    start->goldIcon = &AddImage(so, "GoldIcon", {80, 80}).gameObject();
    start->goldIcon->SetActive(false);

    auto* play = util->tofuPlayingUI = Screen<TofuPlayingUI>(root, "TofuPlayingUI");
    engine::Object& po = play->gameObject();
    play->score = &AddText(po, "Score", "0", 60);
    play->alertText = &AddText(po, "Alert", "", 40);
    play->goldText = &AddText(po, "GoldText", "0");
    play->goldBar = &Node(po, "GoldBar", {200, 60});
    play->goldBar->transform().localPosition = {-400, 860, 0};
    play->goldPoint = &Node(po, "GoldPoint", {10, 10});
    play->goldIcon = &AddImage(po, "GoldIcon", {80, 80}).gameObject();
    play->addGoldCount = &AddText(*play->goldIcon, "Count");
    play->goldIcon->SetActive(false);
    play->tofuGuide = &Button(po, "TofuGuide", [play] { play->OnClickTofuGuide(); }).gameObject();
    play->tofuGuide->SetActive(false);

    auto* relive = util->tofuReliveUI = Screen<TofuReliveUI>(root, "TofuReliveUI");
    engine::Object& ro = relive->gameObject();
    relive->endTime = &AddImage(ro, "EndTime", {200, 200});
    for (int i = 0; i <= 5; ++i) relive->timeSprites.push_back("TofuTime" + std::to_string(i));
    Button(ro, "VideoBtn", [relive] { relive->OnClickRelive(); });
    relive->closeBtn = &Button(ro, "CloseBtn", [relive] { relive->OnClickHide(); }).gameObject();
    relive->LoadingBg = &Node(ro, "LoadingBg", {1080, 1920});
    relive->LoadingBg->SetActive(false);

    auto* over = util->tofuGameOverUI = Screen<TofuGameOverUI>(root, "TofuGameOverUI");
    engine::Object& oo = over->gameObject();
    over->curScoreText = &AddText(oo, "CurScore");
    over->maxScoreText = &AddText(oo, "MaxScore");
    over->curGoldText = &AddText(oo, "CurGold");
    over->doubleGoldText = &AddText(oo, "DoubleGold");
    over->localGoldCount = &AddText(oo, "LocalGold");
    over->normalBtn = &Button(oo, "NormalBtn", [over] { over->OnClickNormalGet(); }).gameObject();
    over->doubleBtn = &Button(oo, "DoubleBtn", [over] { over->OnClickDoubleGet(); }).gameObject();
    Button(oo, "CloseBtn", [over] { over->OnClickClose(); });
    over->LoadingBg = &Node(oo, "LoadingBg", {1080, 1920});
    over->LoadingBg->SetActive(false);

    auto* gold = util->tofuGoldUI = Screen<TofuGoldUI>(root, "TofuGoldUI");
    Button(gold->gameObject(), "VideoBtn", [gold] { gold->OnClickVideo(); });
    gold->closeBtn =
        &Button(gold->gameObject(), "CloseBtn", [gold] { gold->OnClickHide(); }).gameObject();

    auto* trial = util->tofuGoldTryUI = Screen<TofuGoldTryUI>(root, "TofuGoldTryUI");
    Button(trial->gameObject(), "TryBtn", [trial] { trial->OnClickTry(); });
    Button(trial->gameObject(), "CloseBtn", [trial] { trial->Hide(); });

    auto* rank = util->tofuGameRankUI = Screen<TofuGameRankUI>(root, "TofuGameRankUI");
    rank->Content = &Node(rank->gameObject(), "Content", {600, 1200});
    rank->LoadImg = &AddImage(rank->gameObject(), "LoadImg", {100, 100}).gameObject();
    Button(rank->gameObject(), "BackBtn", [rank] { rank->OnBackBtnPressed(); });
    return util;
}

void TofuUIUtil::Update() {
    if (TofuManager::Paused()) return;
    Sync();
}

void TofuUIUtil::Sync() {
    TofuManager* m = TofuManager::Instance();
    if (!m) return;
    const tofu::TofuGame& g = m->game;
    if (!synced_ || g.screen != last_) {
        const bool first = !synced_;
        synced_ = true;
        const tofu::TofuScreen from = last_;
        last_ = g.screen;
        using S = tofu::TofuScreen;
        if (!first) {
            switch (from) {
                case S::Start:
                    if (tofuGameUI->IsShown()) tofuGameUI->Hide();
                    break;
                case S::Playing:
                    if (tofuPlayingUI->IsShown()) tofuPlayingUI->Hide();
                    break;
                case S::Relive:
                    if (tofuReliveUI->IsShown()) tofuReliveUI->Hide();
                    break;
                case S::Result:
                    if (tofuGameOverUI->IsShown()) tofuGameOverUI->Hide();
                    break;
                case S::GoldOffer:
                    if (tofuGoldUI->IsShown()) tofuGoldUI->Hide();
                    break;
            }
        }
        switch (g.screen) {
            case S::Start:
                tofuGameUI->Show();
                break;
            case S::Playing:
                tofuPlayingUI->Show();
                break;
            case S::Relive:
                tofuReliveUI->Show(g.score);
                break;
            case S::Result: {
                LocalDataManager* d = LocalDataManager::Instance();
                tofuGameOverUI->SetData(g.GetGoldCount, g.score, d ? d->maxScore : 0);
                break;
            }
            case S::GoldOffer:
                tofuGoldUI->Show();
                break;
        }
    }
    // The ranking follows the list's logic, which the back key and the panel's button close.
    if (m->rank.shown != rankShown_) {
        rankShown_ = m->rank.shown;
        if (rankShown_)
            tofuGameRankUI->Show();
        else if (tofuGameRankUI->IsShown())
            tofuGameRankUI->Hide();
    }
    SetActive(tofuGameRankUI->LoadImg, m->rank.loadImgShown);
    if (m->rank.rows.size() != rankRowsSeen_ || m->rank.revision != rankRevisionSeen_) {
        rankRowsSeen_ = m->rank.rows.size();
        rankRevisionSeen_ = m->rank.revision;
        tofuGameRankUI->ShowGameRank(m->rank.rows);
    }
}

void TofuUIUtil::Describe(std::ostream& out) const {
    out << "tofu screens:";
    if (!gameObject().activeInHierarchy()) {
        out << " none (the mini-game is closed)\n";
        return;
    }
    bool any = false;
    auto name = [&](const char* n) {
        out << (any ? "; " : " ") << n;
        any = true;
    };
    if (tofuGameUI->IsShown()) {
        name("TofuGameUI");
        out << " (best " << (tofuGameUI->maxScore ? tofuGameUI->maxScore->text : "") << ")";
    }
    if (tofuPlayingUI->IsShown()) {
        name("TofuPlayingUI");
        out << " (score " << tofuPlayingUI->score->text;
        if (tofuPlayingUI->anim >= 0) out << ", alert " << tofuPlayingUI->alertText->text;
        if (Active(tofuPlayingUI->tofuGuide)) out << ", tap guide";
        out << ")";
    }
    if (tofuReliveUI->IsShown()) {
        name("TofuReliveUI");
        out << " (countdown " << tofuReliveUI->digit();
        if (Active(tofuReliveUI->closeBtn)) out << ", close button";
        if (tofuReliveUI->isWatchingAd) out << ", video playing";
        if (Active(tofuReliveUI->LoadingBg)) out << ", waiting for an ad";
        out << ")";
    }
    if (tofuGameOverUI->IsShown()) {
        name("TofuGameOverUI");
        out << " (" << tofuGameOverUI->curScoreText->text << ", "
            << tofuGameOverUI->maxScoreText->text << ", " << tofuGameOverUI->curGoldText->text
            << ", " << tofuGameOverUI->doubleGoldText->text;
        if (Active(tofuGameOverUI->LoadingBg)) out << ", waiting for an ad";
        out << ")";
    }
    if (tofuGoldUI->IsShown()) {
        name("TofuGoldUI");
        if (Active(tofuGoldUI->closeBtn)) out << " (close button)";
    }
    if (tofuGoldTryUI->IsShown()) name("TofuGoldTryUI");
    if (tofuGameRankUI->IsShown()) {
        name("TofuGameRankUI");
        out << " (" << tofuGameRankUI->rowCount() << " row(s)"
            << (Active(tofuGameRankUI->LoadImg) ? ", loading" : "") << ")";
    }
    if (!any) out << " none";
    out << "\n";
}
