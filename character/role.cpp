/*
 * Carries out what others ask of the character by passing it on: states to the state machine,
 * outfit changes to the model's dresser, bubbles to RoleLinks, and mood and energy to the saved
 * data. InitRole hands over a skin record, and Start builds one if none was given before it
 * creates the state machine, so state changes asked for earlier are dropped. Update runs the
 * machine first and then the short countdown that leads into a dance. A dance passes through two
 * chained loads, clip then music, before that countdown or a start event. Mood and energy fall
 * with real time, measured from a saved time that is renewed when a loss is booked.
 */
#include "character/role.h"

#include <cmath>

#include "activities/sound/music_manager.h"
#include "character/face_controller.h"
#include "character/pet/pet_controller.h"
#include "character/role_dresser.h"
#include "character/role_links.h"
#include "character/role_states.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/core/time_util.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/core/runtime.h"

Role::Role() = default;
Role::~Role() = default;

// ---- status --------------------------------------------------------------------

bool Role::isAlert() const {
    return RoleLinks::AlertShows(*this);
}

// Judged by the props on show, not by the state machine. The separate food prop does not count.
bool Role::isEatting() const {
    return Shown(Bread) || Shown(Apple) || Shown(Cola);
}

std::optional<RoleState> Role::currentState() const {
    return roleFsm ? roleFsm->curStateId() : std::nullopt;
}

int Role::Moodvalue() const {
    // Zero is also the answer before the data manager exists, so a caller cannot tell that case
    // from a real zero. Energyvalue does the same.
    return LocalDataManager::IsInit() ? LocalDataManager::Instance()->GetMoodValue() : 0;
}

int Role::Energyvalue() const {
    return LocalDataManager::IsInit() ? LocalDataManager::Instance()->GetEnergyValue() : 0;
}

// ---- set-up and frame ------------------------------------------------------------

void Role::InitRole(std::shared_ptr<RoleData> data) {
    roleData = std::move(data);
    // A null record has already replaced the one held before; the outfit and the pet stay as they
    // were.
    if (!roleData) {
        MLog::Error("Role.InitRole: no record");
        return;
    }
    Dress([this](IRoleDresser& d) { d.InitSkin(this, roleData->skinData); });
    if (auto* p = pet.get()) {
        p->SetFollowTarget(this);
        SetPet(roleData->skinData ? roleData->skinData->pet : 0);
    }
}

void Role::Start() {
    if (!roleData) {
        // Made without the manager (a test, a tool): she wears the saved skin.
        auto data = std::make_shared<RoleData>();
        data->SetData(ConstValue::MainRoleId, false, true);
        if (SkinManager::IsInit()) {
            // The record is shared, so the pet and dance ids that SetPet and SetDanceAnim write
            // later land in the manager's own record.
            data->skinData = SkinManager::Instance()->roleSkin;
        } else {
            data->skinData = std::make_shared<RoleSkinData>();
            data->skinData->ReadData();
        }
        InitRole(data);
    }
    RoleLinks::CreateAlert(*this);
    InitFSM();
}

void Role::InitFSM() {
    // The machine finds this Role again by looking for the component on the object given here as
    // owner.
    roleFsm = std::make_unique<RoleFSM>(&gameObject());
    for (auto& state : CreateRegisteredRoleStates()) roleFsm->AddState(state);
}

void Role::Update() {
    if (roleFsm) roleFsm->Update();
    if (waitingForDance) {
        // With frames of 0.1 s the 0.25 s delay runs 0.15, 0.05, -0.05, so the dance starts on the
        // third frame. A delay already at zero starts it at once.
        if (danceStartDelay > 0) danceStartDelay -= runtime().time().deltaTime;
        if (danceStartDelay <= 0) AutoWaitForDance();
    }
}

// ---- props -----------------------------------------------------------------------

void Role::SetBreadActive(bool on) {
    SetActive(Bread, on);
}
void Role::SetAppleActive(bool on) {
    SetActive(Apple, on);
}
void Role::SetColaActive(bool on) {
    SetActive(Cola, on);
}
void Role::SetFoodActive(bool on) {
    SetActive(food, on);
}
void Role::SetPhoneActive(bool on) {
    SetActive(phone, on);
}
void Role::SetPhoneRightActive(bool on) {
    SetActive(phoneRight, on);
}
void Role::SetBookActive(bool on) {
    SetActive(book, on);
}

void Role::SetPinPongActive(bool on) {
    SetActive(pinPong, on);
    SetActive(pinPongBall, on);
}

void Role::SetPetActive(bool on) {
    if (auto* p = pet.get()) p->gameObject().SetActive(on);
}

void Role::SetDanceEffectActive(bool on) {
    for (auto& e : danceEffects) SetActive(e, on);
}

void Role::PlayRandomEffect() {
    auto* fx = randomEffect.get();
    if (!fx) return;
    // The object stays active afterwards; nothing here switches it off when the clip ends.
    fx->SetActive(true);
    if (auto* player = fx->GetComponent<engine::ClipPlayer>()) player->Play();
}

// ---- skin forwarding -------------------------------------------------------------

// Her model does the dressing; without one (no skins feature) nothing is worn.
void Role::Dress(const std::function<void(IRoleDresser&)>& change) {
    if (IRoleDresser* dresser = skinController.get()) change(*dresser);
}

void Role::SetSkin(std::shared_ptr<RoleSkinData> skin) {
    // The record takes its own share of the pointer before the next line moves it away. Capturing
    // by reference there works because Dress runs the change before it returns.
    if (roleData) roleData->skinData = skin;
    Dress([&](IRoleDresser& d) { d.SetSkin(std::move(skin)); });
}
// Hair, clothes, shoes and accessories go to the dresser only; unlike SetPet, these calls do not
// write the id into roleData.
void Role::SetHair(int id) {
    Dress([id](IRoleDresser& d) { d.SetHair(id); });
}
void Role::SetClothes(int id) {
    Dress([id](IRoleDresser& d) { d.SetClothes(id); });
}
void Role::SetShoes(int id) {
    Dress([id](IRoleDresser& d) { d.SetShoes(id); });
}
void Role::SetAccessory(int id) {
    Dress([id](IRoleDresser& d) { d.SetAccessory(id); });
}
void Role::SetEditorValue(SkinEditorType type, float value) {
    Dress([=](IRoleDresser& d) { d.SetEditorValue(type, value); });
}
void Role::SetEditorColor(SkinEditorType type, engine::Color color) {
    Dress([=](IRoleDresser& d) { d.SetEditorColor(type, color); });
}

void Role::SetPet(int id) {
    // The id is recorded even when there is no pet controller, so a later InitRole with this
    // record still loads that pet.
    if (roleData && roleData->skinData) roleData->skinData->pet = id;
    if (auto* p = pet.get()) p->SetPet(id);
}

// ---- dance -----------------------------------------------------------------------

void Role::SetAnimatorControllerClip(std::shared_ptr<const engine::AnimationClip> clip) {
    auto* a = animator.get();
    if (!a) return;
    // The override is built once, around the controller the animator has at that moment. Later
    // dances only swap the clip in the slot.
    if (!overrideController) {
        overrideController = std::make_shared<engine::AnimatorOverrideController>(a->controller());
        a->SetOverrideController(overrideController);
    }
    overrideController->Set(kDanceSlot, std::move(clip));
}

void Role::PlayDanceMusic() {
    if (MusicManager::IsInit()) MusicManager::Instance()->PlayBgmMusic();
}

void Role::AutoWaitForDance() {
    // Cleared first so that Update starts the dance once per countdown. The clip must be in its
    // slot before the state changes, or the Dance state would begin with the previous one.
    waitingForDance = false;
    SetAnimatorControllerClip(danceClip);
    if (roleFsm) roleFsm->ChangeStateDance();
}

void Role::LoadDance(const SkinDataItem& item, bool thenCountdown, bool thenStartEvent) {
    MLog::Log("开始加载跳舞数据");
    // Loading may finish after she is destroyed, so the callbacks hold a handle and give up when
    // it is empty, where a captured this would dangle.
    engine::Handle<Role> self(this);
    std::string audioPath = item.audioClipPath;
    runtime().resources().LoadAsync(item.danceClipPath, [self, audioPath, thenCountdown,
                                                         thenStartEvent](engine::AssetPtr asset) {
        Role* role = self.get();
        if (!role) return;
        auto* clipAsset = dynamic_cast<engine::AnimationClipAsset*>(asset.get());
        // A missing asset or one of another kind leaves no clip, yet the music is still loaded and
        // the follow-up still happens.
        role->danceClip = clipAsset ? clipAsset->clip : nullptr;
        role->runtime().resources().LoadAsync(
            audioPath, [self, thenCountdown, thenStartEvent](engine::AssetPtr music) {
                Role* r = self.get();
                if (!r) return;
                // Only a sound clip is music; the audio stand-in marks its clips by kind.
                engine::AssetPtr sound =
                    music && dynamic_cast<engine::BytesAsset*>(music.get()) ? music : nullptr;
                if (MusicManager::IsInit()) MusicManager::Instance()->SetBgmMusic(sound);
                MLog::Log("跳舞数据加载成功");
                if (thenCountdown) {
                    r->waitingForDance = true;
                    r->danceStartDelay = 0.25f;
                }
                // Sent only now, when clip and music are both in place, so a listener can start
                // the dance straight away.
                if (thenStartEvent)
                    EventManager::Send<int>(RoleEvent::StartDance, ConstValue::MainRoleId);
            });
    });
}

void Role::ChangeStateDance(bool canStopDance) {
    // Must be read before the change to Idle, which would hide that she was dancing. With
    // canStopDance a call during a dance just ends it; without it, the dance is loaded again and
    // restarts.
    bool wasDancing = isDance();
    ChangeState(RoleState::Idle);
    if (canStopDance && wasDancing) return;
    // The hint on how to stop a dance is spoken once; the saved flag keeps later dances silent.
    if (!DataUtil::GetBoolOrDefault(kHaveGuideStopDance, false)) {
        DataUtil::SetBool(kHaveGuideStopDance, true);
        RoleLinks::SendSpeech("GuideStopDance", 2);
    }
    int id = roleData && roleData->skinData ? roleData->skinData->danceAnim : 0;
    auto item = SkinManager::GetDataItem(SkinTypeEnum::DanceAnim, id);
    if (!item) {
        MLog::Log("no dance with id {0}", id);
        return;
    }
    LoadDance(*item, true, false);
}

void Role::SetDanceAnim(int skinId) {
    // The choice is stored before the lookup, so an id with no catalogue item is kept although
    // nothing loads.
    if (roleData && roleData->skinData) roleData->skinData->danceAnim = skinId;
    auto item = SkinManager::GetDataItem(SkinTypeEnum::DanceAnim, skinId);
    if (!item) return;
    LoadDance(*item, false, true);
}

// ---- state -----------------------------------------------------------------------

void Role::ChangeState(RoleState state) {
    if (roleFsm) roleFsm->ChangeState(state);
}

void Role::RandomNormalState() {
    if (roleFsm) roleFsm->ChangeRanomState();
}

void Role::PhoneShake(bool IsBtnLeave) {
    // A leave request wins whatever her state. Otherwise a shake brings her back if she is away,
    // and if she is present it only announces a fall, with no state change here.
    if (IsBtnLeave) {
        UmengManager::SendEvent(UmengEvent::role_shake_leave);
        EventManager::Send(RoleEvent::ShakeLeave);
        ChangeState(RoleState::Leave);
    } else if (isLeave()) {
        UmengManager::SendEvent(UmengEvent::role_shake_enter);
        EventManager::Send(RoleEvent::ShakeEnter);
        ChangeState(RoleState::Enter);
    } else {
        EventManager::Send<int>(RoleEvent::Fall, ConstValue::MainRoleId);
    }
}

// ---- bubble ----------------------------------------------------------------------

void Role::ShowAlert(std::shared_ptr<AlertData> data) {
    if (!data) return;
    // A refused bubble is dropped, not queued: a second one sent while the first still shows is
    // lost.
    if (isAlert() || isLeave() || isEnter() || SkinManager::isEditor || SkinManager::isUIShow)
        return;
    int type = RoleLinks::AlertTypeOf(*data);
    constexpr int kNone = 0, kOk = 1, kOkAndCancel = 2;
    // Bubbles with buttons would pull her out of the dance, so they are refused. Speech of type 0
    // passes and leaves her state alone.
    if ((type == kOk || type == kOkAndCancel) && isDance()) return;
    if (type != kNone) {
        if (RoleLinks::IsKneel(*data)) {
            engine::Handle<Role> self(this);
            // Either answer brings her back to Idle, as the bool is ignored. The handle covers a
            // click that comes after she is gone.
            RoleLinks::AddClickHandler(*data, [self](bool) {
                if (Role* r = self.get()) r->ChangeState(RoleState::Idle);
            });
            ChangeState(RoleState::Kneel);
        } else {
            ChangeState(RoleState::Alert);
        }
    }
    // The data is given away last because the type and kneel checks above still read it.
    RoleLinks::ShowAlert(*this, std::move(data));
}

void Role::HideAlert() {
    RoleLinks::HideAlert(*this);
}

void Role::HideMainBtnsAlert() {
    RoleLinks::HideMainBtnsAlert(*this);
}

void Role::SayText(const std::string& text, float autoHideTime) {
    // Subject to the same gate as other bubbles, so the text is lost if one is already showing.
    ShowAlert(RoleLinks::MakeSpeech(text, "", autoHideTime));
}

void Role::SayLanguage(const std::string& languageKey, float autoHideTime) {
    ShowAlert(RoleLinks::MakeSpeech("", languageKey, autoHideTime));
}

// ---- mood and energy -------------------------------------------------------------

void Role::ChangemoodValue(int delta) {
    if (!LocalDataManager::IsInit()) return;
    LocalDataManager* d = LocalDataManager::Instance();
    d->SetMood(d->GetMoodValue() + delta);
    // Sent after the store, and without a value: listeners have to read the new mood themselves.
    EventManager::Send(ListenerType::MoodValueChanged);
}

void Role::ChangeenergyValue(bool show, int delta) {
    if (!LocalDataManager::IsInit()) return;
    LocalDataManager* d = LocalDataManager::Instance();
    d->SetEnergy(d->GetEnergyValue() + delta);
    // Listeners get the delta that was asked for, not the difference between the old and new
    // stored values.
    EventManager::Send<bool, int>(ListenerType::EnergyValueChanged, show, delta);
}

void Role::SetmoodValue(int value) {
    if (!LocalDataManager::IsInit()) return;
    LocalDataManager::Instance()->SetMood(value);
    EventManager::Send(ListenerType::MoodValueChanged);
}

namespace {
/// Minutes from a stored time text to now; nullopt when the text is empty or unreadable.
std::optional<double> MinutesSince(const std::string& key) {
    std::string text = DataUtil::GetString(key, "");
    if (text.empty()) return std::nullopt;
    auto then = engine::DateTime::Parse(text);
    if (!then) {
        MLog::Log("{0}: unreadable time {1}", key, text);
        return std::nullopt;
    }
    // Fractions are kept, so 90 s gives 1.5. The result is negative when the stored time lies
    // ahead of the clock.
    return TimeUtil::Now().SecondsSince(*then) / 60.0;
}
void StoreNow(const std::string& key) {
    DataUtil::SetString(key, TimeUtil::Now().ToText());
}
}  // namespace

void Role::OnOneMinutePassed_mood() {
    ChangemoodValue(-1);
    // Moves the saved time along with the loss, so FatchMood does not charge the same minute
    // again.
    StoreNow(kLastChangeMoodTime);
}

void Role::OnOneMinutePassed_energy() {
    ChangeenergyValue(false, -1);
    StoreNow(kLastChangeEnergyTime);
}

void Role::FatchMood() {
    if (auto minutes = MinutesSince(kLastChangeMoodTime); minutes && *minutes > 0) {
        int m = static_cast<int>(std::trunc(*minutes));
        // Leaves the saved time alone so that short spans add up. Storing it here would lose, say,
        // 40 s on each call, and frequent calls would never cost any mood.
        if (m == 0) return;
        ChangemoodValue(-m);
    }
    StoreNow(kLastChangeMoodTime);
}

// Energy falls one point per two full minutes: 7.8 minutes is cut to 7 and costs 3. At 0 or 1 the
// saved time is kept so the span can grow; a time a minute or more ahead of the clock is only
// restarted.
void Role::FatchEnergy() {
    auto minutes = MinutesSince(kLastChangeEnergyTime);
    if (!minutes) {
        StoreNow(kLastChangeEnergyTime);
        return;
    }
    int m = static_cast<int>(std::trunc(*minutes));
    if (m >= 2) {
        ChangeenergyValue(false, -(m / 2));
        StoreNow(kLastChangeEnergyTime);
    } else if (m < 0) {
        StoreNow(kLastChangeEnergyTime);
    }
}
