/*
 * Connects the self-contained game to the app. The game reaches stored data, sound, ads and
 * effects only through the callbacks from AppHost, while the manager feeds it fixed steps, frames
 * and touches. Awake builds the effects, screens, scene and role copy around that one game object,
 * and OnDestroy removes those placed elsewhere. Server requests are started by ShowRank and
 * PostScore and finished by polling in Update. The app's layer and back key come in through two
 * links bound by RegisterTofu.
 */
#include "activities/tofu/tofu_manager.h"

#include <memory>

#include "activities/sound/music_manager.h"
#include "activities/tofu/tofu_effects.h"
#include "activities/tofu/tofu_links.h"
#include "activities/tofu/tofu_ui.h"
#include "activities/tofu/tofu_view.h"
#include "economy/sdk/ad_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/app/app_features.h"
#include "framework/app/app_manager.h"
#include "framework/app/layers.h"
#include "framework/core/analytics.h"
#include "framework/core/service.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/back_key_links.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/engine/scene/input.h"
#include "tools/chat/chat_manager.h"

namespace {

// Set by the constructor and cleared by the destructor; Instance and Ensure read it.
TofuManager* g_instance = nullptr;

LocalDataManager* Data() {
    return LocalDataManager::Instance();
}

// The callbacks capture nothing and look up their managers at each call, so the game can be built
// before those exist. A missing manager yields a default or skips the action.
tofu::TofuHost AppHost() {
    tofu::TofuHost h;
    // With no stored data the guide counts as still to be shown.
    h.isTofuGuide = [] { return !Data() || Data()->isTofuGuide(); };
    // 0 stands for no shoes, and is also the answer while the skin manager or its role skin is
    // missing.
    h.shoesId = [] {
        SkinManager* skins = SkinManager::Instance();
        return skins && skins->roleSkin ? skins->roleSkin->shoes : 0;
    };
    h.tofuGuide = [] {
        if (auto* d = Data()) d->TofuGuide();
    };
    h.hasDoubleGold = [] { return Data() && Data()->hasDoubleGold(); };
    h.interstitialShown = [] { return *AdManager::isIntersitialDisplay; };
    h.maxScore = [] { return Data() ? Data()->maxScore : 0; };
    h.setMaxScore = [](int score) {
        if (auto* d = Data()) d->SetMaxScore(score);
    };
    h.changeGold = [](int gold) {
        if (auto* d = Data()) d->ChangeGold(gold);
    };
    h.log = [](const std::string& s) { engine::Log::Info(s); };
    h.sound = [](tofu::TofuSound s, int index) {
        MusicManager* mm = MusicManager::Instance();
        if (!mm) return;
        using S = tofu::TofuSound;
        switch (s) {
            case S::JumpStart:
                mm->PlayJumpStart();
                break;
            case S::JumpDown:
                mm->PlayJumpDown();
                break;
            case S::GameStart:
                mm->GameStart();
                break;
            case S::GameFail:
                mm->GameFail();
                break;
            case S::Combo:
                mm->Play(index);
                break;
            case S::GetBubble:
                mm->PlayGetBubble();
                break;
            case S::BubbleBreak:
                mm->PlayBubbleBreak();
                break;
            case S::Rocket:
                mm->PlayRocket();
                break;
        }
    };
    // Plays two bursts on the landed block, JumpComplete and JumpComb, both tinted with the given
    // colour. The index is checked against the current blocks before it is used.
    h.perfectLanding = [](size_t index, engine::Color color) {
        TofuManager* m = TofuManager::Instance();
        EffectManager* em = m ? m->effects.get() : nullptr;
        if (!em || index >= m->game.blocks.size()) return;
        // The blocks are the game's own records, not scene objects: the bursts are placed
        // at the block's place under the effect pool.
        const tofu::TofuBlock& b = m->game.blocks[index];
        for (EffectEnum kind : {EffectEnum::JumpComplete, EffectEnum::JumpComb}) {
            EffectController* e = em->GetEffectByType(kind);
            if (!e) continue;
            // The effect is attached first and then given its local position and scale, because
            // those values count relative to the new parent.
            e->gameObject().SetParent(&em->gameObject(), false);
            e->gameObject().transform().localPosition = {b.x, b.y, 0};
            e->gameObject().transform().localScale = engine::Vector3::one();
            if (e->ps) e->ps->startColor = color;
            em->PlayEffect(*e);
        }
    };
    // Plays the JumpComb burst alone, placed the same way as in perfectLanding.
    h.combEffect = [](size_t index, engine::Color color) {
        TofuManager* m = TofuManager::Instance();
        EffectManager* em = m ? m->effects.get() : nullptr;
        if (!em || index >= m->game.blocks.size()) return;
        EffectController* e = em->GetEffectByType(EffectEnum::JumpComb);
        if (!e) return;
        const tofu::TofuBlock& b = m->game.blocks[index];
        e->gameObject().SetParent(&em->gameObject(), false);
        e->gameObject().transform().localPosition = {b.x, b.y, 0};
        e->gameObject().transform().localScale = engine::Vector3::one();
        if (e->ps) e->ps->startColor = color;
        em->PlayEffect(*e);
    };
    h.rewardedAdReady = [] { return AdManager::IsRewardedAdReady(); };
    h.event = [](const std::string& name, const std::string& value) {
        Analytics().SendEvent(name, value);
    };
    // A missing counter reads as 0, so the first play stores 1.
    h.countPlay = [] { DataUtil::SetInt("play_count", DataUtil::GetInt("play_count", 0) + 1); };
    h.interstitial = [] { AdManager::ShowInterstitial(0.02f, true); };
    h.raiseMood = [](int score) {
        LocalDataManager* d = Data();
        // Mood only ever goes up here: with a mood of 40, a score of 55 asks for 55 and a score of
        // 30 does nothing.
        if (d && d->GetMoodValue() < score) Service<ITofuLinks>::Get().RaiseMood(score);
    };
    // The start screen's animation starts the run when it finishes. With no screens built there is
    // nothing to wait for, so the run starts at once.
    h.tryDoubleGoldAnim = [] {
        TofuManager* m = TofuManager::Instance();
        TofuUIUtil* ui = m ? m->uiUtil.get() : nullptr;
        if (ui)
            ui->tofuGameUI->AddTryDoubleGoldAnim();
        else if (m)
            m->game.StartPlay();
    };
    return h;
}

// Lets the mini-game layer reset the game without knowing the manager, which is created here on
// demand.
class TofuGameLink : public ITofuGame {
  public:
    void ResetTofuGame() override {
        // Ensure needs a current runtime to create the manager in, so without one the reset is
        // skipped.
        if (!engine::Runtime::HasCurrent()) return;
        // She plays in the outfit stored, not one tried on in the shop.
        if (SkinManager::IsInit()) SkinManager::Instance()->ResetRoleSkin();
        TofuManager& m = TofuManager::Ensure();
        // Comes after ResetRoleSkin, so that a tried-on outfit is already dropped when her copy is
        // dressed.
        if (engine::Object* role = m.tofuRole.get()) Service<ITofuLinks>::Get().DressRole(*role);
        m.game.ResetTofuGame();
    }
};

// The back key goes to the running app's game, when it has one.
class TofuBackKeyLink : public ITofuBackKey {
  public:
    bool OnBackKey() override {
        // Uses Instance and not Ensure, so a key press never creates a manager.
        TofuManager* m = TofuManager::Instance();
        return m && m->OnBackKey();
    }
};

}  // namespace

TofuManager::TofuManager() : game(AppHost()) {
    // Registering in the constructor is what lets Ensure dereference g_instance right after
    // AddComponent.
    g_instance = this;
}

void TofuManager::Awake() {
    engine::Runtime& rt = runtime();
    engine::Object* fx = rt.CreateObject("EffectManager", &gameObject());
    auto* em = fx->AddComponent<EffectManager>();
    em->effects = EffectManager::DefaultEffects();
    em->OnCreate();
    effects = engine::Handle<EffectManager>(em);
    // The screens belong to the mini-game's layer, so they hide with it.
    engine::Object* parent = &gameObject();
    // Without a layer the screens and the scene go under the manager's own object; OnDestroy tells
    // the two cases apart by the parent.
    if (TofuLayer* layer = TofuLayer::Instance()) parent = &layer->gameObject();
    uiUtil = engine::Handle<TofuUIUtil>(TofuUIUtil::Build(*parent));
    // The game's scene and its camera, shown with the mini-game's screens.
    engine::Object* scene = rt.CreateObject("TofuScene", parent);
    // The view is handed this manager's own game, so it must not outlive the manager.
    TofuView* view = TofuView::Build(*scene, game);
    scene_ = scene->handle();
    // Her animated copy stands where the game has her body.
    if (engine::TemplateRegistry::Find(kRoleTemplate) && view->her()) {
        engine::Object* role = rt.Instantiate(kRoleTemplate, view->her());
        tofuRole = role->handle();
        roleAnimator = engine::Handle<engine::Animator>(role->GetComponent<engine::Animator>());
        Service<ITofuLinks>::Get().DressRole(*role);
    }
}

void TofuManager::UpdateAnimator() {
    engine::Animator* a = roleAnimator.get();
    if (!a) return;
    a->SetBool("Jump", game.isJump);
    a->SetBool("FlyLeft", game.isFlyLeft);
    a->SetBool("FlyRight", game.isFlyRight);
    // One bool covers the whole rocket ride, the climb and the fall after it.
    a->SetBool("Flying", game.isRocketFlying || game.isRocketFalling);
}

void TofuManager::OnDestroy() {
    // Only objects under another parent, such as the layer, are destroyed here. Those under the
    // manager's own object are left to go with it.
    if (TofuUIUtil* ui = uiUtil.get(); ui && ui->gameObject().parent() != &gameObject())
        runtime().Destroy(&ui->gameObject());
    // The scene shows this manager's game: it goes with it.
    if (engine::Object* scene = scene_.get(); scene && scene->parent() != &gameObject())
        runtime().Destroy(scene);
}

void TofuManager::PlayGold() {
    if (MusicManager* mm = MusicManager::Instance()) mm->PlayGold();
}

TofuManager::~TofuManager() {
    // If a newer manager has registered itself meanwhile, destroying the older one must not clear
    // that entry.
    if (g_instance == this) g_instance = nullptr;
}

TofuManager* TofuManager::Instance() {
    return g_instance;
}

TofuManager& TofuManager::Ensure() {
    if (!g_instance)
        engine::Runtime::Current().CreateObject("TofuManager")->AddComponent<TofuManager>();
    return *g_instance;
}

// The game stands still while the app shows something else (the wallpaper, the
// app view) and goes on where it was when the mini-game shows again.
bool TofuManager::Paused() {
    // With no app manager the game is never paused. With one, it runs only while the mini-game is
    // open and the wallpaper is not showing.
    return AppManager::Instance() && (!AppManager::isInTofuGame || AppManager::isWallpaper());
}

void TofuManager::FixedUpdate() {
    if (Paused()) return;
    // The step the whole app runs at (the dance room sets and restores it).
    game.PhysicsStep(engine::Runtime::Current().time().fixedDeltaTime);
}

void TofuManager::ShowRank() {
    Analytics().SendEvent("btn_tofu_rank");
    rank.Show();
    // Pressing the button again while a request is pending shows the panel but sends nothing new.
    // Update clears the request when it is done, so a later press fetches a fresh list.
    if (!rankRequest_)
        rankRequest_ = engine::Http::GetJson(
            ChatManager::Url(ChatManager::appServerBaseUrl, tofu::TofuGameRankUI::kPath, {}));
}

void TofuManager::PostScore() {
    ChatManager* c = ChatManager::Instance();
    // A score is dropped, not queued, when the chat user is not ready or an earlier upload is
    // still pending.
    if (!c || !c->isInitUserSig() || postRequest_) return;
    // The score is read from the game at this moment, so the call has to come before a reset
    // changes it.
    postRequest_ = engine::Http::Get(ChatManager::Url(
        ChatManager::appServerBaseUrl, "/brevanto/uploadScore",
        {{"userId", std::to_string(c->userData->id)}, {"score", std::to_string(game.score)}}));
}

// Finished requests are handled before the pause check, so replies still arrive while the game
// stands still. Touches are read after it, so those made during a pause do not become jumps.
void TofuManager::Update() {
    if (postRequest_ && postRequest_->isDone) {
        // Moving the pointer out leaves the member null, which ends postPending and allows the
        // next upload.
        auto r = std::move(postRequest_);
        if (r->ok())
            engine::Log::Info("sssss上传分数:" + r->text());
        else
            engine::Log::Info("sssss上传分数失败");
    }
    if (rankRequest_ && rankRequest_->isDone) {
        auto r = std::move(rankRequest_);
        // Stays empty without a chat user record; otherwise it tells the list which id is the
        // player's own.
        std::optional<int32_t> self;
        if (ChatManager* c = ChatManager::Instance(); c && c->userData) self = c->userData->id;
        rank.OnReply(r->ok(), r->text(), self);
    }
    if (Paused()) return;
    // Any touch that begins on the screen this frame is the player's jump.
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) {
            game.TouchBegan();
            // Two fingers landing in the same frame count as one jump.
            break;
        }
    // Runs after the touch, so a jump is known within the same frame, and before UpdateAnimator,
    // which copies the flags this step leaves.
    game.Frame(engine::Runtime::Current().time().deltaTime);
    UpdateAnimator();
}

void TofuManager::OnClickBack() {
    if (AppManager* am = AppManager::Instance()) am->HideTofuLayer();
    Analytics().SendEvent("btn_hide_tofu_game");
}

// Returning true means the key was used up here. With the panel open on the start screen, the
// first press closes the panel and the second leaves the game.
bool TofuManager::OnBackKey() {
    // The ranking panel closes first. On the start screen the key leaves the game as its back
    // button does; during a run (or on the relive and result screens) it goes to the home screen.
    if (rank.shown) {
        rank.Hide();
        return true;
    }
    if (game.screen != tofu::TofuScreen::Start) return false;
    OnClickBack();
    return true;
}

// Binding creates no manager; that happens at the first ResetTofuGame made with a current runtime.
// Until then the back-key link returns false.
void RegisterTofu() {
    Service<ITofuGame>::Bind(std::make_shared<TofuGameLink>());
    Service<ITofuBackKey>::Bind(std::make_shared<TofuBackKeyLink>());
}
