#include "activities/tofu/tofu_manager.h"

#include <memory>

#include "economy/sdk/ad_manager.h"
#include "framework/app/app_features.h"
#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/service.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {

TofuManager* g_instance = nullptr;

LocalDataManager* Data() {
    return LocalDataManager::Instance();
}

tofu::TofuHost AppHost() {
    tofu::TofuHost h;
    h.isTofuGuide = [] { return !Data() || Data()->isTofuGuide(); };
    h.tofuGuide = [] {
        if (auto* d = Data()) d->TofuGuide();
    };
    h.hasDoubleGold = [] { return Data() && Data()->hasDoubleGold(); };
    h.interstitialShown = [] { return AdManager::isIntersitialDisplay; };
    h.maxScore = [] { return Data() ? Data()->maxScore : 0; };
    h.setMaxScore = [](int score) {
        if (auto* d = Data()) d->SetMaxScore(score);
    };
    h.changeGold = [](int gold) {
        if (auto* d = Data()) d->ChangeGold(gold);
    };
    h.log = [](const std::string& s) { engine::Log::Info(s); };
    return h;
}

class TofuGameLink : public ITofuGame {
  public:
    void ResetTofuGame() override {
        if (engine::Runtime::HasCurrent()) TofuManager::Ensure().game.ResetTofuGame();
    }
};

}  // namespace

TofuManager::TofuManager() : game(AppHost()) {
    g_instance = this;
}

TofuManager::~TofuManager() {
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

namespace {
// The game stands still while the app shows something else (the wallpaper, the
// app view) and goes on where it was when the mini-game shows again.
bool Paused() {
    return AppManager::Instance() && (!AppManager::isInTofuGame || AppManager::isWallpaper());
}
}  // namespace

void TofuManager::FixedUpdate() {
    if (Paused()) return;
    // The step the whole app runs at (the dance room sets and restores it).
    game.PhysicsStep(engine::Runtime::Current().time().fixedDeltaTime);
}

void TofuManager::Update() {
    if (Paused()) return;
    game.Frame(engine::Runtime::Current().time().deltaTime);
}

void TofuManager::OnClickBack() {
    if (AppManager* am = AppManager::Instance()) am->HideTofuLayer();
    Analytics().SendEvent("btn_hide_tofu_game");
}

bool TofuManager::OnBackKey() {
    // On the start screen the key leaves the game as its back button does; during
    // a run (or on the relive and result screens) it goes to the home screen.
    if (game.screen != tofu::TofuScreen::Start) return false;
    OnClickBack();
    return true;
}

void RegisterTofu() {
    Service<ITofuGame>::Bind(std::make_shared<TofuGameLink>());
    UIManager::tofuBackHandler = [] {
        TofuManager* m = TofuManager::Instance();
        return m && m->OnBackKey();
    };
}
