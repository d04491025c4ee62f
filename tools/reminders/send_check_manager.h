#pragma once
// She speaks on her own at set moments: a greeting in the morning, at noon and at
// night, a drink reminder every 30 minutes until acknowledged, and once per
// installation a request to rate the app. Checked every 5 s, once the tutorial is
// done and nothing else occupies her. It also holds one-time prompts that nothing in
// the app starts: the invitation to follow the maker, and the battery, shake and
// dance hints.
#include <string>

#include "framework/core/base_instance.h"
#include "platform/engine/core/datetime.h"

class SendCheckManager : public BaseInstance<SendCheckManager> {
  public:
    static void RegisterTemplates();

    /// The maker's profile pages that the follow invitation opens (OK and cancel).
    static inline std::string tikTokProfileUrl = "https://www.tiktok.com/@ferrinz.varnel";
    static inline std::string instagramProfileUrl = "https://www.instagram.com/ferrinz.varnel";

    bool saidMorning = false, saidNoon = false, saidNight = false;
    bool saidBattery = false, saidShake = false, saidDance = false;
    engine::DateTime fiveStarTime;
    engine::DateTime followTime;
    float checkPeriod = 5;
    float checkTimer = 5;

    void Goodmorning();
    void GoodNoon();
    void GoodNight();
    void Say5Start();
    void SayDrink();
    bool canSend5Start() const;
    /// The follow invitation has not been shown and its moment has come.
    bool canSendTiktok() const;
    void SendTikTok();
    void SendBattery();
    void SendShake();
    void SendDance();
    /// Mark a hint shown, in memory and in the store.
    void SayBattery();
    void SayShake();
    void SayDance();
    bool CanShowDrink();
    void SaveDrinkDate();
    void OnNewDay();

  protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Hint(bool shown, int key, void (SendCheckManager::*say)());
    void Greet(bool SendCheckManager::*flag, int fromHour, int toHour, int key, bool alsoEarly);
};
