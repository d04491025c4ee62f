/*
 * Sends the role's unprompted alerts: greetings by hour, a rating request and a drink reminder,
 * all tried in turn from a timed check in Update. Each sender tests its own condition, fills an
 * AlertData and sends it as a ShowAlert event; callbacks on that alert record the outcome later.
 * Flags and moments are loaded in OnInit, which must run before the checks. The hints and the
 * follow invitation use the same alert path but are not part of the timed check.
 */
#include "tools/reminders/send_check_manager.h"

#include "character/model/alert_data.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/core/time_util.h"
#include "framework/data/data_util.h"
#include "framework/guide/guide_manager.h"
#include "framework/language/language_enum.h"
#include "platform/engine/core/resources.h"
#include "tools/clock/clock_and_note_ui.h"

namespace {
// A stored moment in the fixed text form; an unreadable text reads as missing, with a
// log line, and is stored afresh.
engine::DateTime StoredMoment(const std::string& key, double minutesFromNow) {
    // The moment is fixed on first use and then kept. Asked at 12:00 with 2 minutes, it stores
    // 12:02; a restart at 12:05 reads 12:02 again, not 12:07. The key is written only when the
    // text cannot be parsed, and the warning is left out when the key simply does not exist yet.
    const std::string text = DataUtil::GetString(key, "");
    if (auto t = engine::DateTime::Parse(text)) return *t;
    if (DataUtil::HasKey(key))
        MLog::Warn(key + " \"" + text + "\" is not a date-time; it reads as missing");
    const engine::DateTime t = TimeUtil::Now().AddMinutes(minutesFromNow);
    DataUtil::SetString(key, t.ToText());
    return t;
}

// Loads a stored flag, false when missing, and writes it straight back so that the key exists
// afterwards.
void Flag(const char* key, bool& flag) {
    flag = DataUtil::GetBoolOrDefault(key, false);
    DataUtil::SetBool(key, flag);
}
}  // namespace

void SendCheckManager::RegisterTemplates() {
    engine::TemplateRegistry::Register(
        {"SendCheckManager", [](engine::Object& root) { root.AddComponent<SendCheckManager>(); }});
}

void SendCheckManager::OnInit() {
    EventManager::On(AppEvent::NewDay, EventCallBack<>::Of<&SendCheckManager::OnNewDay>(this));
    Flag("sayGoodMorning", saidMorning);
    Flag("sayGoodNoon", saidNoon);
    Flag("sayGoodNight", saidNight);
    Flag("sayBattery", saidBattery);
    Flag("sayShake", saidShake);
    Flag("sayDance", saidDance);
    // These two values are not kept in the manager: canSendTiktok and canSend5Start read the store
    // each time. The calls only make sure that the keys exist.
    bool sent = false;
    Flag("sendTikTok", sent);
    Flag("send5start", sent);
    fiveStarTime = StoredMoment("send_5_start_time", 2);
    followTime = StoredMoment("send_tiktok_time", 10);
}

void SendCheckManager::OnDestroy() {
    EventManager::Off(AppEvent::NewDay, EventCallBack<>::Of<&SendCheckManager::OnNewDay>(this));
}

void SendCheckManager::OnNewDay() {
    // Opens the three greetings again for the new day; the one-time hints keep their flags.
    saidMorning = saidNoon = saidNight = false;
}

void SendCheckManager::Update() {
    if (checkTimer > 0) checkTimer -= runtime().time().deltaTime;
    if (checkTimer > 0) return;
    // The timer restarts before the conditions are tested, so a check that is turned away is tried
    // again a full period later, not on the next frame.
    checkTimer = checkPeriod;
    RoleManager* roles = RoleManager::Instance();
    Role* role = roles ? roles->mainRole() : nullptr;
    // Nothing is said during the guide, while the pop-up buttons show, without a role or while it
    // eats.
    if (!GuideManager::isAllGuideComplete() || ClockAndNoteUI::IsPopShowing || !role ||
        role->isEatting())
        return;
    Goodmorning();
    GoodNoon();
    GoodNight();
    Say5Start();
    SayDrink();
}

void SendCheckManager::Greet(bool SendCheckManager::*flag, int fromHour, int toHour, int key,
                             bool alsoEarly) {
    if (this->*flag) return;
    const int hour = TimeUtil::Now().Hour();
    // Both ends count as whole hours: 6 to 11 covers 6:00 to 11:59. Night is 22 to 23 plus
    // alsoEarly, which adds 0:00 to 5:59, because a single range cannot cross midnight.
    const bool inHours = (hour >= fromHour && hour <= toHour) || (alsoEarly && hour <= 5);
    if (!inHours) return;
    auto data = AlertData::Get();
    data->alertType = AlertType::NONE;
    data->autoHideTime = 5;
    data->language = static_cast<LanguageEnum>(key);
    // Looked up again when the bubble shows: the manager may be gone by then.
    data->OnAlert = [flag] {
        // The flag is set only when the bubble shows. If the alert never gets that far, the flag
        // stays false and a later check within the hours sends it again.
        if (SendCheckManager* m = SendCheckManager::Instance()) m->*flag = true;
    };
    EventManager::Send(RoleEvent::ShowAlert, data);
}

void SendCheckManager::Goodmorning() {
    Greet(&SendCheckManager::saidMorning, 6, 11, static_cast<int>(LanguageEnum::GoodMorning),
          false);
}
void SendCheckManager::GoodNoon() {
    Greet(&SendCheckManager::saidNoon, 12, 13, static_cast<int>(LanguageEnum::GoodNoon), false);
}
void SendCheckManager::GoodNight() {
    Greet(&SendCheckManager::saidNight, 22, 23, static_cast<int>(LanguageEnum::GoodNight), true);
}

bool SendCheckManager::canSend5Start() const {
    // Once the request has been shown this stays false. Dropping the seconds lets the request come
    // up to a minute early: a moment of 12:02:40 already counts at 12:02:00.
    if (DataUtil::GetBoolOrDefault("send5start", false)) return false;
    // Compared in whole minutes.
    return TimeUtil::Now().ms() / 60000 >= fiveStarTime.ms() / 60000;
}

void SendCheckManager::Say5Start() {
    if (!canSend5Start()) return;
    // Stored as soon as the moment has come, before the alert is sent, so it depends neither on
    // the bubble showing nor on the answer.
    DataUtil::SetBool("CanShowInterAd", true);
    MLog::Log("aaaaa解锁插屏");
    auto data = AlertData::Get();
    data->isUp = true;
    data->isKneel = true;
    data->alertType = AlertType::OK_AND_CANCEL;
    data->language = LanguageEnum::Send5Start;
    // Showing the bubble uses up the request, whichever button is pressed afterwards.
    data->OnAlert = [] { DataUtil::SetBool("send5start", true); };
    data->OnClick = [](bool ok) {
        if (!ok) return;
        if (AppManager* app = AppManager::Instance()) app->LaunchActivitySend5Star();
    };
    EventManager::Send(RoleEvent::ShowAlert, data);
}

bool SendCheckManager::CanShowDrink() {
    // The first call finds no stored moment, sets one 30 minutes ahead and so answers false. Later
    // calls compare with that same moment until SaveDrinkDate moves it.
    return TimeUtil::Now() >= StoredMoment("drink_date", 30);
}

void SendCheckManager::SaveDrinkDate() {
    MLog::Log("SaveDrinkDate");
    // Counted from the click, not from the old moment: due at 10:00 and acknowledged at 10:20, the
    // next reminder is due at 10:50.
    DataUtil::SetString("drink_date", TimeUtil::Now().AddMinutes(30).ToText());
}

void SendCheckManager::SayDrink() {
    if (!CanShowDrink()) return;
    auto data = AlertData::Get();
    data->alertType = AlertType::OK;
    data->language = LanguageEnum::Alert_Drink;
    // Only the click moves the date, so an unanswered reminder is sent again at the following
    // checks.
    data->OnClick = [](bool) {
        if (SendCheckManager* m = SendCheckManager::Instance()) m->SaveDrinkDate();
    };
    EventManager::Send(RoleEvent::ShowAlert, data);
}

bool SendCheckManager::canSendTiktok() const {
    if (DataUtil::GetBoolOrDefault("sendTikTok", false)) return false;
    return TimeUtil::Now() >= followTime;
}

void SendCheckManager::SendTikTok() {
    if (!canSendTiktok()) return;
    auto data = AlertData::Get();
    data->isUp = true;
    data->isKneel = true;
    data->alertType = AlertType::FACEBOOK_TIKTOK;
    data->language = LanguageEnum::InstagramAndTikTok;
    data->OnAlert = [] { DataUtil::SetBool("sendTikTok", true); };
    data->OnClick = [](bool tiktok) {
        // Here the bool picks between two pages rather than yes and no, so either answer opens
        // one.
        AppManager::OpenUrl(tiktok ? tikTokProfileUrl : instagramProfileUrl);
    };
    EventManager::Send(RoleEvent::ShowAlert, data);
}

void SendCheckManager::Hint(bool shown, int key, void (SendCheckManager::*say)()) {
    // The caller passes the hint's current flag, and `say` is the method that sets it. It runs
    // when the bubble shows, so a hint whose alert was not shown can be sent again.
    if (shown) return;
    auto data = AlertData::Get();
    data->alertType = AlertType::OK;
    data->language = static_cast<LanguageEnum>(key);
    data->OnAlert = [say] {
        if (SendCheckManager* m = SendCheckManager::Instance()) (m->*say)();
    };
    EventManager::Send(RoleEvent::ShowAlert, data);
}

void SendCheckManager::SendBattery() {
    Hint(saidBattery, static_cast<int>(LanguageEnum::GuideSayBattery),
         &SendCheckManager::SayBattery);
}
void SendCheckManager::SendShake() {
    Hint(saidShake, static_cast<int>(LanguageEnum::GUideSayShake), &SendCheckManager::SayShake);
}
void SendCheckManager::SendDance() {
    Hint(saidDance, static_cast<int>(LanguageEnum::GuideSayDance), &SendCheckManager::SayDance);
}

void SendCheckManager::SayBattery() {
    // Memory and store change together: Hint tests the member during this run, and OnInit reloads
    // it from the store in the next.
    saidBattery = true;
    DataUtil::SetBool("sayBattery", true);
}
void SendCheckManager::SayShake() {
    saidShake = true;
    DataUtil::SetBool("sayShake", true);
}
void SendCheckManager::SayDance() {
    saidDance = true;
    DataUtil::SetBool("sayDance", true);
}
