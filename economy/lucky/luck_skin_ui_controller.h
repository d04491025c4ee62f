#pragma once
// The heart widget on the main screen: the lucky chance count (or "∞" with
// unlimited chances) and a fill that shows how far the next chance has come back.
// A tap on it spends a chance through the lucky-chance manager.
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

class LuckSkinUIController : public engine::Component {
  public:
    engine::Handle<engine::Text> ChanceNum_Text;
    engine::Handle<engine::Image> FillImg;
    int maxLuckyChance = 50;

    void OnLuckyChanceUpdate(int count);
    void OnClickHeart();
    /// Fill = min / Temp (a Temp of 0 or less leaves the fill as it is).
    void UpdateFillAmount(int min, int Temp);
    void FillOver();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
