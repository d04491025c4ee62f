/*
 * Edits one body entry at a time. A selection event picks the entry, loads its current colour or
 * slider value and shows the save and cancel buttons; slider and palette changes then go straight
 * to the skin manager under that entry's editor type. Saving pays and stores first and closes the
 * shop last, because closing runs the cancel path, which puts the stored values back.
 */
#include "economy/shop/skin_editor_ui.h"

#include <algorithm>
#include <cmath>

#include "activities/sound/music_manager.h"
#include "character/mouse_controller.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/shop/skin_shop_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/ui/widgets.h"

// The screens of features above this unit, reached by name.
namespace UIEnum {
constexpr ScreenId GoldShopUI = ScreenId::Named("GoldShopUI");
}  // namespace UIEnum

void SkinEditorUI::Awake() {
    // A palette set before Awake is kept; the default fills an empty one.
    if (palettePixels.empty()) SetPalette(DefaultPalette(16, 16), 16, 16);
    EventManager::On(ListenerType::SelectSKinEditor,
                     EventCallBack<SkinTypeEnum, int>::Of<&SkinEditorUI::OnSkinEditorSelect>(this));
}

void SkinEditorUI::OnDestroy() {
    // The callback is built again from the same method and object as in Awake; event and method
    // must match there and here, or the subscription stays.
    EventManager::Off(
        ListenerType::SelectSKinEditor,
        EventCallBack<SkinTypeEnum, int>::Of<&SkinEditorUI::OnSkinEditorSelect>(this));
}

void SkinEditorUI::BuildControls(engine::Object& o) {
    using namespace engine;
    Object& content = ui::Node(o, "Content", {500, 200});
    EnsureRect(content).SetAnchoredPosition({270, -820});
    Button& save = ui::AddButton(content, "SaveBtn", {200, 90});
    save.rectTransform().SetAnchoredPosition({120, 0});
    ui::AddText(save.gameObject(), "Text", "Save", 28).raycastTarget = false;
    // The lambda holds a handle, so a tap after the component has gone does nothing. It also drops
    // the bool that OnClickSave returns.
    save.onClick.AddListener([h = Handle<SkinEditorUI>(this)] {
        if (SkinEditorUI* e = h.get()) e->OnClickSave();
    });
    Button& cancel = ui::AddButton(content, "CancelBtn", {200, 90});
    cancel.rectTransform().SetAnchoredPosition({-120, 0});
    ui::AddText(cancel.gameObject(), "Text", "Cancel", 28).raycastTarget = false;
    cancel.onClick.Bind<&SkinEditorUI::OnClickCancel>(this);
    // Hidden until OnSkinEditorSelect picks an entry.
    content.SetActive(false);
    Content = content.handle();
    saveAnim = save.gameObject().handle();
    cancelAnim = cancel.gameObject().handle();
}

void SkinEditorUI::ShowContent(bool on) {
    contentShown = on;
    if (engine::Object* c = Content.get()) c->SetActive(on);
}

void SkinEditorUI::Play(const engine::Handle<engine::Object>& anim) {
    engine::Object* o = anim.get();
    if (!o) return;
    // A pulse: up by a fifth and back, 0.3 s in all.
    engine::Tweens::KillOf(o);
    // A pulse that was cut off leaves the button somewhere between 1 and 1.2, so each new one
    // starts again from 1.
    o->transform().localScale = {1, 1, 1};
    engine::Handle<engine::Object> h = anim;
    engine::Tweens::LocalScale(*o, {1.2f, 1.2f, 1}, 0.15f).OnComplete([h] {
        if (engine::Object* p = h.get()) engine::Tweens::LocalScale(*p, {1, 1, 1}, 0.15f);
    });
}

void SkinEditorUI::OnClickToggle() {
    Play(saveAnim);
    Play(cancelAnim);
}

bool SkinEditorUI::Playing(const engine::Handle<engine::Object>& anim) const {
    engine::Object* o = anim.get();
    return o && engine::Tweens::IsTweening(o);
}

void SkinEditorUI::SetPalette(std::vector<engine::Color> pixels, int width, int height) {
    palettePixels = std::move(pixels);
    paletteWidth = width;
    paletteHeight = height;
}

std::vector<engine::Color> SkinEditorUI::DefaultPalette(int width, int height) {
    std::vector<engine::Color> out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The width is spread over six hue steps. With 16 columns, x = 0 gives h = 0 and pure
            // red; x = 8 gives h = 3, where red is 0 and green and blue are 1.
            float h = static_cast<float>(x) / width * 6.0f;
            float r = std::clamp(std::fabs(h - 3) - 1, 0.0f, 1.0f);
            float g = std::clamp(2 - std::fabs(h - 2), 0.0f, 1.0f);
            float b = std::clamp(2 - std::fabs(h - 4), 0.0f, 1.0f);
            // The upper half fades to white, the lower half to black.
            float t = static_cast<float>(y) / (height - 1);
            // At t = 0 each channel is 1 and at t = 1 it is 0. In between, t = 0.25 lifts an empty
            // channel to 0.5 and t = 0.75 lowers a full one to 0.5.
            auto mix = [&](float c) {
                return t < 0.5f ? c + (1 - c) * (1 - 2 * t) : c * (2 - 2 * t);
            };
            out.push_back({mix(r), mix(g), mix(b), 1});
        }
    return out;
}

void SkinEditorUI::OnSkinEditorSelect(SkinTypeEnum kind, int id) {
    auto item = SkinManager::GetDataItem(kind, id);
    if (!item || !SkinManager::IsInit()) return;
    SkinManager& skins = *SkinManager::Instance();
    colorPickerShown = item->isColor;
    valuePickerShown = !item->isColor;
    currentEditorType = item->editorType;
    // The controls are filled directly, not through OnValueUpdate or OnBoxColliderChange, so
    // picking an entry sends no change to the skin manager.
    if (item->isColor)
        SetColor(skins.GetEditorColor(currentEditorType));
    else
        sliderValue = skins.GetEditorValue(currentEditorType);
    skins.editorPoint = item->editorPosition;
    skins.editorRotation = item->editorRotation;
    SkinManager::isEditor = true;
    ShowContent(true);
}

void SkinEditorUI::OnValueUpdate(float value) {
    sliderValue = value;
    if (SkinManager::IsInit()) SkinManager::Instance()->OnValueUpdate(currentEditorType, value);
}

void SkinEditorUI::OnBoxColliderChange(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // Fractions are cut off before the row is counted: in a palette 16 wide, (3.7, 2.2) gives 3 +
    // 16 * 2 = 35.
    long long index = static_cast<long long>(x) +
                      static_cast<long long>(paletteWidth) * static_cast<long long>(y);
    if (index >= static_cast<long long>(palettePixels.size())) return;
    if (index < 0) index = 0;
    // Index 0 is already past the end of an empty palette; this catches the negative index that
    // was just raised to 0.
    if (palettePixels.empty()) return;
    boxX = x;
    boxY = y;
    selectColor = palettePixels[static_cast<size_t>(index)];
    if (SkinManager::IsInit())
        SkinManager::Instance()->OnColorUpdate(currentEditorType, selectColor);
}

void SkinEditorUI::SetColor(engine::Color color) {
    selectColor = color;
    // The cursor goes to the first pixel of exactly this colour, so 35 in a palette 16 wide gives
    // (3, 2). Without a match it stays where it was, though selectColor has changed.
    for (size_t i = 0; i < palettePixels.size() && paletteWidth > 0; ++i)
        if (palettePixels[i] == color) {
            boxX = static_cast<float>(static_cast<int>(i) % paletteWidth);
            boxY = static_cast<float>(static_cast<int>(i) / paletteWidth);
            return;
        }
}

bool SkinEditorUI::OnClickSave() {
    // Exactly ten chances are enough. With fewer, the edit stays open and unsaved behind the gold
    // shop.
    if (LuckySkinManager::LuckyChance() < kSaveCost) {
        if (UIManager::IsInit()) UIManager::Instance()->Show(UIEnum::GoldShopUI);
        return false;
    }
    LuckySkinManager::Instance()->ChangeLuckyChance(-kSaveCost);
    if (SkinManager::IsInit()) SkinManager::Instance()->SaveEditorData();
    if (MusicManager::IsInit()) MusicManager::Instance()->PlayGold();
    SkinManager::isEditor = false;
    MouseController::Locking = true;
    ShowContent(false);
    if (skinShopUI) skinShopUI->OnClickClose(0.2f);
    return true;
}

// The shop's CloseSteps calls this on every close too, so it also runs when no entry is being
// edited. It leaves the page itself open.
void SkinEditorUI::OnClickCancel() {
    if (SkinManager::IsInit()) SkinManager::Instance()->ResetEditorData();
    SkinManager::isEditor = false;
    MouseController::Locking = true;
    ShowContent(false);
}
