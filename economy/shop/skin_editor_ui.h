#pragma once
// The body editor inside the skin shop: an entry picks what the slider or the
// colour palette changes; every change reaches her model at once through the skin
// manager; save stores it (for ten lucky chances) and closes the shop, cancel puts
// the stored shape and colours back.
#include <vector>

#include "economy/catalogue/skin_types.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

class SkinShopUI;

class SkinEditorUI : public engine::Component {
  public:
    static constexpr int kSaveCost = 10;

    bool colorPickerShown = false;
    bool valuePickerShown = false;
    bool contentShown = false;
    SkinEditorType currentEditorType = static_cast<SkinEditorType>(0);
    float sliderValue = 0;
    std::vector<engine::Color> palettePixels;
    int paletteWidth = 0;
    int paletteHeight = 0;
    /// The palette cursor, in palette pixels.
    float boxX = 0, boxY = 0;
    engine::Color selectColor{};
    SkinShopUI* skinShopUI = nullptr;
    /// The controls shown while an entry is edited (the save and cancel buttons).
    engine::Handle<engine::Object> Content;
    /// The save and cancel buttons, whose attention pulse the tabs start.
    engine::Handle<engine::Object> saveAnim, cancelAnim;

    /// The editor's controls under `o` (the shop's template calls it).
    void BuildControls(engine::Object& o);

    /// A palette of `width` x `height` pixels, row by row from y = 0.
    void SetPalette(std::vector<engine::Color> pixels, int width, int height);
    /// The shipped palette: hues across, from full colour to white and black down.
    static std::vector<engine::Color> DefaultPalette(int width, int height);

    void OnSkinEditorSelect(SkinTypeEnum kind, int id);
    void OnValueUpdate(float value);
    void OnBoxColliderChange(float x, float y);
    void SetColor(engine::Color color);
    /// False (nothing stored) when there are fewer than ten lucky chances.
    bool OnClickSave();
    void OnClickCancel();
    /// A tab of the editor's page was tapped: the save and cancel buttons pulse.
    void OnClickToggle();
    /// The attention pulse runs on the save or cancel button.
    bool Playing(const engine::Handle<engine::Object>& anim) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowContent(bool on);
    void Play(const engine::Handle<engine::Object>& anim);
};
