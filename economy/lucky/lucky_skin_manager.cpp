/*
 * Keeps a stored count of chances that the heart button spends, and turns each spend into a
 * weighted random surprise. The frame tick drives the timed refill, the heart's visibility and the
 * tap cooldown. Spending, refill and video reward all change the count through ChangeLuckyChance,
 * which clamps, stores, announces and animates it. Food, wallpaper and outfit surprises leave as
 * role events to the main role, while a dance and the drawn outfit go straight to the skin
 * manager.
 */
#include "economy/lucky/lucky_skin_manager.h"

#include <algorithm>

#include "character/role.h"
#include "character/role_links.h"
#include "character/role_manager.h"
#include "economy/lucky/luck_skin_ui_controller.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/runtime.h"

namespace {
void SendRole(RoleEvent e) {
    EventManager::Send<int>(e, ConstValue::MainRoleId);
}
}  // namespace

// The handles stored here are the manager's only links to its widgets, and the code that uses them
// copes with an empty one. The "+n" text starts with alpha 0, so it stays unseen until
// showAddEffect fades it in.
void LuckySkinManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(
        {"LuckySkinManager", [](engine::Object& root) {
             using namespace engine;
             auto* m = root.AddComponent<LuckySkinManager>();
             Button& heart = ui::AddButton(root, "Heart", {120, 120});
             auto* widget = heart.gameObject().AddComponent<LuckSkinUIController>();
             heart.onClick.Bind<&LuckSkinUIController::OnClickHeart>(widget);
             Text& count = ui::AddText(heart.gameObject(), "ChanceNum_Text", "", 30);
             widget->ChanceNum_Text = Handle<Text>(&count);
             count.gameObject().AddComponent<LuckyHeartUtil>()->goldText = Handle<Text>(&count);
             Image& fill = ui::AddImage(heart.gameObject(), "FillImg", {120, 120});
             fill.type = Image::Type::Filled;
             fill.fillAmount = 0;
             widget->FillImg = Handle<Image>(&fill);
             Text& effect = ui::AddText(heart.gameObject(), "ShowEffectObj", "", 30);
             effect.color.a = 0;
             m->ShowEffectObj = Handle<Text>(&effect);
             m->HeartObj = heart.gameObject().handle();
             m->luckSkinUIController = Handle<LuckSkinUIController>(widget);
             RandomSkinLockController::Build(root);
         }});
}

// The count must be loaded before the first refill check, which forceUpdate brings on in the next
// frame. A constant goes into the seed to give this manager its own stream.
void LuckySkinManager::OnInit() {
    random_.Seed(engine::Random::StreamSeed(0x1a2bu, gameObject().runtime().seed()));
    luckyChance = DataUtil::GetInt("luckySkinChance", DefaultLuckyChance);
    // This runs once: HaveSetOldPlayer is stored with isOldPlayer, so later starts skip the block
    // and just read the result. An old player draws without spending chances and has no timed
    // refill.
    if (DataUtil::GetBoolOrDefault("HaveSwitchData_3", false) &&
        !DataUtil::GetBoolOrDefault("HaveSetOldPlayer", false)) {
        DataUtil::SetBool("HaveSetOldPlayer", true);
        DataUtil::SetBool("isOldPlayer", true);
    }
    isOldPlayer = DataUtil::GetBoolOrDefault("isOldPlayer", false);
    forceUpdate = true;
}

// The upper bound is exclusive, so Range(0, size) is a valid index for a list that is not empty; a
// function set as randomRange has to keep to that.
int LuckySkinManager::Range(int min, int max) {
    if (randomRange) return randomRange(min, max);
    return random_.Range(min, max);
}

float LuckySkinManager::Value() {
    if (randomValue) return randomValue();
    return random_.Value();
}

void LuckySkinManager::Update() {
    const long long frame = gameObject().runtime().time().frameCount;
    if (frame % 300 == 0 || forceUpdate) {
        forceUpdate = false;
        FatchLuckyTime();
    }
    // An active state equal to isEditor is the wrong one, as the heart shows only while isEditor
    // is false. SetActive is therefore called only when something has to change.
    if (frame % 30 == 0)
        if (engine::Object* heart = HeartObj.get();
            heart && heart->activeSelf() == SkinManager::isEditor)
            heart->SetActive(!SkinManager::isEditor);
    if (heartCooldown > 0) heartCooldown -= gameObject().runtime().time().deltaTime;
}

// Grants whole steps since the stored time, then restarts the count from now. With 27 chances and
// 650 s elapsed, 650 / 300 gives 2 steps and the count becomes 29; the other 50 s are lost. With
// 29 chances and 1000 s elapsed, the 3 steps are cut to the 1 that fits under the cap.
void LuckySkinManager::FatchLuckyTime() {
    if (IsVipLucky()) return;
    const engine::DateTime now = gameObject().runtime().clock().LocalNow();
    const std::string text = DataUtil::GetString("lastGetLuckyChanceTimeStr", "");
    auto last = engine::DateTime::Parse(text);
    if (!last) {
        // Missing, or unreadable text: the count starts over from now.
        DataUtil::SetString("lastGetLuckyChanceTimeStr", now.ToText());
        return;
    }
    const long long elapsed = now.MsSince(*last) / 1000;
    if (elapsed >= 0 && elapsed <= kRegenSeconds && luckyChance < kRegenCap)
        if (LuckSkinUIController* w = luckSkinUIController.get())
            w->UpdateFillAmount(static_cast<int>(elapsed), kRegenSeconds);
    // The time is renewed at or above the cap too, so a full count does not save up waiting time
    // to be paid out after the next spend. The forced check then redraws the fill from the new
    // start.
    if (elapsed >= kRegenSeconds) {
        if (luckyChance < kRegenCap) {
            const long long steps = elapsed / kRegenSeconds;
            ChangeLuckyChance(
                static_cast<int>(std::min<long long>(steps, kRegenCap - luckyChance)));
        }
        // What is left over beyond the whole steps is dropped.
        DataUtil::SetString("lastGetLuckyChanceTimeStr", now.ToText());
        forceUpdate = true;
        return;
    }
    // The clock was set back. Without a new start no chance would come until local time had passed
    // the old stamp again.
    if (elapsed < 0) DataUtil::SetString("lastGetLuckyChanceTimeStr", now.ToText());
}

// The sum is made in 64 bits, so a large `num` cannot overflow before the clamp. The effect shows
// what was really added, which is less than `num` when the upper limit cuts it.
void LuckySkinManager::ChangeLuckyChance(int num) {
    const int before = luckyChance;
    long long next = static_cast<long long>(luckyChance) + num;
    luckyChance = static_cast<int>(std::clamp<long long>(next, 0, INT32_MAX));
    DataUtil::SetInt("luckySkinChance", luckyChance);
    EventManager::Send<int>(ListenerType::LuckyChanceUpdate, luckyChance);
    if (num > 0 && !IsVipLucky() && luckyChance > before) showAddEffect(luckyChance - before);
}

void LuckySkinManager::showAddEffect(int n) {
    engine::Text* text = ShowEffectObj.get();
    // One effect runs at a time: chances added while the text still floats are counted but get no
    // text of their own.
    if (!text || addEffectPlaying) return;
    addEffectPlaying = true;
    text->text = "+" + std::to_string(n);
    engine::Handle<engine::Text> h = ShowEffectObj;
    // The tweens finish later, when the text or the manager may be gone, so the callbacks hold
    // handles and test them instead of keeping raw pointers.
    engine::Handle<LuckySkinManager> self(this);
    engine::Tweens::Fade(*text, 1, 0.02f);
    engine::Tweens::AnchorPos(text->rectTransform(), {0, 120}, 1.5f).OnComplete([h, self] {
        engine::Text* t = h.get();
        if (!t) return;
        engine::Tweens::Fade(*t, 0, 0.2f).OnComplete([h, self] {
            if (engine::Text* t2 = h.get()) {
                t2->rectTransform().SetAnchoredPosition({0, 0});
                t2->transform().localPosition = {0, 0, 0};
            }
            if (LuckySkinManager* m = self.get()) m->addEffectPlaying = false;
        });
    });
}

void LuckySkinManager::OnClickHeart() {
    if (heartCooldown > 0) return;
    // The cooldown starts before the checks below, so a tap that is refused also blocks the heart
    // for 2 s.
    heartCooldown = kHeartCooldown;
    Role* role = RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
    if (!role) return;  // she is not there yet: the tap is lost, the cooldown runs
    if (role->isEnter() || role->isRound() || role->isDance() || role->isEatting() ||
        role->isAlert() || role->isChangePaper() || RoleLinks::IsClockPopShowing())
        return;
    // A tap while she is away gets a shake as its answer and costs no chance.
    if (role->isLeave()) {
        UmengManager::SendEvent(UmengEvent::new_click_bye);
        SendRole(RoleEvent::Shake);
        return;
    }
    if (RandomSkinLockController::IsRandomSkinLockPanelShowing) return;
    if (IsVipLucky()) {
        RandomLuckySkin();
    } else if (luckyChance > 0) {
        // The chance is paid before the draw. The forced check lets the fill start moving in the
        // next frame if this spend took the count below the cap.
        ChangeLuckyChance(-1);
        forceUpdate = true;
        RandomLuckySkin();
    } else {
        SendRole(RoleEvent::MainAlet);
    }
}

// r runs from 0 to 99: 55 values give an outfit, 30 a wallpaper change, 10 a dance and 5 food.
// Food draws again, with 75 in 100 for cola, 20 for bread and 5 for an apple, so an apple comes up
// in 0.25% of all draws.
void LuckySkinManager::RandomLuckySkin() {
    int r = Range(0, 100);
    if (r >= 95) {
        int f = Range(0, 100);
        SendRole(f >= 95   ? RoleEvent::EatApple
                 : f >= 75 ? RoleEvent::EatBread
                           : RoleEvent::EatCola);
    } else if (r >= 85) {
        // A dance id the catalogue holds (a drawn id it lacks would change nothing).
        if (SkinManager::IsInit()) {
            const auto* list =
                SkinManager::Instance()->data().getDatasByType(SkinTypeEnum::DanceAnim);
            if (list && !list->empty())
                SkinManager::Instance()->UpdateDance(
                    (*list)[Range(0, static_cast<int>(list->size()))]->skinId);
        }
    } else if (r >= 55) {
        SendRole(RoleEvent::ChangePaper);
    } else {
        SendRole(RoleEvent::RandomSkin);
    }
}

void LuckySkinManager::OnRoundStateComplete() {
    ++roundsCompleted;
    if (!SkinManager::IsInit()) return;
    SkinManager& skins = *SkinManager::Instance();
    randomKinds = {SkinTypeEnum::Hair, SkinTypeEnum::Clothes, SkinTypeEnum::Shoes,
                   SkinTypeEnum::Accessory, SkinTypeEnum::Pet};
    // The index is 0, 1 or 2, so one of hair, clothes and shoes keeps what she wears; accessory
    // and pet stay in the list.
    randomKinds.erase(randomKinds.begin() + Range(0, 3));
    // Separate draws make the accessory and the pet independent of each other. Each has about one
    // chance in five of a real item and gets id 0 otherwise.
    float a = Value();
    float p = Value();
    for (SkinTypeEnum kind : randomKinds) {
        const auto* list = skins.data().getDatasByType(kind);
        if (!list || list->empty()) continue;
        int id = (*list)[Range(0, static_cast<int>(list->size()))]->skinId;
        if (kind == SkinTypeEnum::Accessory && !(a < 0.2f)) id = 0;
        if (kind == SkinTypeEnum::Pet && !(p < 0.2f)) id = 0;
        skins.UpdateSkin(kind, id);
    }
}

// Nothing is added here: the chances arrive through the handler of InitAdListener, once the video
// has been hidden with its reward earned.
void LuckySkinManager::CallRewardVideo() {
    ++rewardVideosAsked;
    AdManager::ShowRewardVideo(VideoAdEnum::AdGetLuckChance);
}

void LuckySkinManager::InitAdListener() {
    // The flag keeps a second call from subscribing again, which would pay 10 chances for one
    // video instead of 5.
    if (adListening_ || !AdManager::IsInit()) return;
    adListening_ = true;
    AdManager::Instance()->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum kind) {
        if (kind == VideoAdEnum::AdGetLuckChance) ChangeLuckyChance(5);
    });
}

// `percent` is a fraction: 0.2 is true about one time in five, while 20 would be true each time.
bool LuckySkinManager::randomBool(float percent) {
    return randomBool(0, 1, percent);
}

// The unit value is stretched over the range: with min 10, max 20 and a draw of 0.3 the value is
// 13, which is below a target of 15.
bool LuckySkinManager::randomBool(float min, float max, float target) {
    const float unit = Value();
    return min + (max - min) * unit < target;
}

void RandomUpdateChanceUtil::Update() {
    if (!LocalDataManager::IsInit()) return;
    if (engine::Text* t = goldText.get())
        t->text = std::to_string(LocalDataManager::Instance()->RandomUpdateChance);
}
