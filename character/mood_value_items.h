#pragma once
// The main screen's mood and energy widgets: a number, a bar filled in
// proportion and pictures that change with the level, redrawn from the local
// data record whenever the character reports a change. Each carries a button
// into the mini-game.
#include <array>
#include <string>

#include "framework/ui/widget_tree.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/ui/widgets.h"

/// 0 from 50 up, 2 below 20, else 1.
int ValueLevel(int v);

/// The widgets' shared drawing: the four pictures and the bar.
struct ValueItemLook {
    engine::Handle<engine::Image> bgImg, iconImg, FilledImg, FGImg;
    std::array<std::string, 3> bgs, icons, filleds, fgs;
    void Draw(int v);
};

class MoodValueItem : public engine::Component, public IWidgetBindings {
  public:
    engine::Handle<engine::Text> MoodValueText;
    /// The heart is the look's icon.
    ValueItemLook look;

    MoodValueItem();
    void OnMoodValueChanged();
    void OnTofuGameBtnPressed();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};

class EnergyValueItem : public engine::Component, public IWidgetBindings {
  public:
    static constexpr float kRiseSeconds = 1;
    static constexpr float kRiseBy = 150;
    static constexpr float kFadeSeconds = 1;

    engine::Handle<engine::Text> EnergyValueText, ShowAddNumText;
    /// The food is the look's icon.
    ValueItemLook look;

    EnergyValueItem();
    void OnEnergyValueChanged(bool ShowTween, int num);
    void OnTofuGameBtnPressed();

    bool BindField(const std::string& name, engine::Object& o) override;
    std::function<void()> Handler(const std::string& name) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
    engine::Tween rise_, fade_;
};

/// Adds the widgets to the widget trees' kinds (the composition root calls it).
void RegisterValueItems();
