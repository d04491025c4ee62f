#pragma once
// She speaks on her own at set moments: a greeting in the morning, at noon and at
// night, a drink reminder every 30 minutes until acknowledged, and once per
// installation a request to rate the app. Checked every 5 s, once the tutorial is
// done and nothing else occupies her.
#include <string>

#include "framework/core/base_instance.h"
#include "platform/engine/core/datetime.h"

class SendCheckManager : public BaseInstance<SendCheckManager> {
  public:
    static void RegisterTemplates();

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
    bool CanShowDrink();
    void SaveDrinkDate();
    void OnNewDay();

  protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Greet(bool SendCheckManager::*flag, int fromHour, int toHour, int key, bool alsoEarly);
};
