/*
 * Draws the mood and energy widgets from the local data record and handles their mini-game button.
 * BindField fills in the picture and text handles by name, and Handler supplies the button action.
 * Start draws once and subscribes to the matching change event, which leads back to the same
 * redraw. Both widgets share ValueItemLook, whose sprite names come from the constructors and are
 * indexed by ValueLevel. The energy widget also floats a "+n" text upwards and then fades it out.
 */
#include "character/mood_value_items.h"

#include <algorithm>

#include "character/bottom_right_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/core/runtime.h"

namespace {
std::array<std::string, 3> Sprites(const std::string& prefix) {
    return {prefix + "_0", prefix + "_1", prefix + "_2"};
}

engine::Handle<engine::Image> ImageOf(engine::Object& o) {
    return engine::Handle<engine::Image>(o.GetComponent<engine::Image>());
}
engine::Handle<engine::Text> TextOf(engine::Object& o) {
    return engine::Handle<engine::Text>(o.GetComponent<engine::Text>());
}

// Returns false for a name the look doesn't own, so a widget can pass this on as its own BindField
// answer. The icon's name is a parameter because it differs: "HeartImg" for mood, "FoodImg" for
// energy.
bool BindLook(ValueItemLook& look, const std::string& icon, const std::string& name,
              engine::Object& o) {
    if (name == "bgImg")
        look.bgImg = ImageOf(o);
    else if (name == icon)
        look.iconImg = ImageOf(o);
    else if (name == "FilledImg")
        look.FilledImg = ImageOf(o);
    else if (name == "FGImg")
        look.FGImg = ImageOf(o);
    else
        return false;
    return true;
}

void GoToTofu() {
    Analytics().SendEvent("btn_show_tofu_game");
    if (AppManager* am = AppManager::Instance()) am->ShowToFuLayer(true);
}
}  // namespace

int ValueLevel(int v) {
    if (v >= 50) return 0;
    if (v < 20) return 2;
    return 1;
}

// A picture whose handle is empty is skipped. The bar is clamped to 0..1, but the level comes from
// the raw value: 130 gives level 0 and a full bar, -5 gives level 2 and an empty one.
void ValueItemLook::Draw(int v) {
    const size_t i = static_cast<size_t>(ValueLevel(v));
    if (auto* im = bgImg.get()) im->spriteName = bgs[i];
    if (auto* im = iconImg.get()) im->spriteName = icons[i];
    float fill = 0;
    if (auto* im = FilledImg.get()) {
        im->spriteName = filleds[i];
        im->fillAmount = std::clamp(static_cast<float>(v) / 100.0f, 0.0f, 1.0f);
        fill = im->fillAmount;
    }
    if (auto* im = FGImg.get()) {
        im->spriteName = fgs[i];
        // The height follows the fill computed above: v = 50 gives 0.5 and so 50.5. With no
        // FilledImg bound, fill stays 0 and this picture gets no height.
        im->rectTransform().SetSizeDelta({80, fill * 101});
    }
}

MoodValueItem::MoodValueItem() {
    look.bgs = Sprites("mood_bg");
    look.icons = Sprites("mood_heart");
    look.filleds = Sprites("mood_filled");
    look.fgs = Sprites("mood_fg");
}

// Draws before subscribing, because the event reports later changes and not the current value. The
// flag keeps a second Start from subscribing twice.
void MoodValueItem::Start() {
    OnMoodValueChanged();
    if (!subscribed_) {
        subscribed_ = true;
        EventManager::On(ListenerType::MoodValueChanged,
                         EventCallBack<>::Of<&MoodValueItem::OnMoodValueChanged>(this));
    }
}

void MoodValueItem::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventManager::Off(ListenerType::MoodValueChanged,
                      EventCallBack<>::Of<&MoodValueItem::OnMoodValueChanged>(this));
}

void MoodValueItem::OnMoodValueChanged() {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) return;
    const int v = data->GetMoodValue();
    if (auto* t = MoodValueText.get()) t->text = std::to_string(v);
    look.Draw(v);
}

void MoodValueItem::OnTofuGameBtnPressed() {
    // The tap is dropped while she eats or her outfit spins; with no manager or no main role it
    // goes through.
    if (RoleManager* rm = RoleManager::Instance())
        if (Role* r = rm->mainRole(); r && (r->isEatting() || r->isRound())) return;
    GoToTofu();
}

bool MoodValueItem::BindField(const std::string& name, engine::Object& o) {
    if (name == "MoodValueText") {
        MoodValueText = TextOf(o);
        return true;
    }
    return BindLook(look, "HeartImg", name, o);
}

std::function<void()> MoodValueItem::Handler(const std::string& name) {
    if (name == "OnTofuGameBtnPressed")
        return BindHandler<&MoodValueItem::OnTofuGameBtnPressed>(this);
    return {};
}

EnergyValueItem::EnergyValueItem() {
    look.bgs = Sprites("energy_bg");
    look.icons = Sprites("energy_food");
    look.filleds = Sprites("energy_filled");
    look.fgs = Sprites("energy_fg");
}

void EnergyValueItem::Start() {
    // False suppresses the floating text, so the first draw shows no "+0".
    OnEnergyValueChanged(false, 0);
    if (!subscribed_) {
        subscribed_ = true;
        EventManager::On(
            ListenerType::EnergyValueChanged,
            EventCallBack<bool, int>::Of<&EnergyValueItem::OnEnergyValueChanged>(this));
    }
}

void EnergyValueItem::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventManager::Off(ListenerType::EnergyValueChanged,
                      EventCallBack<bool, int>::Of<&EnergyValueItem::OnEnergyValueChanged>(this));
}

void EnergyValueItem::OnEnergyValueChanged(bool ShowTween, int num) {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) return;
    const int v = data->GetEnergyValue();
    if (auto* t = EnergyValueText.get()) t->text = std::to_string(v) + "%";
    look.Draw(v);
    engine::Text* add = ShowAddNumText.get();
    if (!ShowTween || !add) return;
    // A gain that arrives during the last one's animation restarts it: a tween left running would
    // go on moving or fading the text set up below.
    if (rise_.IsActive()) rise_.Kill(false);
    if (fade_.IsActive()) fade_.Kill(false);
    add->text = std::string("+").append(std::to_string(num));
    add->rectTransform().SetAnchoredPosition({0, -300});
    add->color.a = 1;
    engine::Object& o = add->gameObject();
    // Read after the anchored position is reset, so a new rise doesn't add to the last one. Alpha
    // went back to 1 because a finished fade leaves it at 0.
    engine::Vector3 to = o.transform().position();
    to.y += kRiseBy;
    engine::Handle<engine::Text> text(add);
    engine::Handle<EnergyValueItem> self(this);
    // The fade starts when the rise ends, two seconds in all. The callback holds handles, not
    // pointers, since the text or widget may be destroyed meanwhile; the fade is kept in fade_ so
    // the next gain can stop it.
    rise_ = engine::Tweens::Move(o, to, kRiseSeconds).OnComplete([text, self] {
        engine::Text* t = text.get();
        EnergyValueItem* s = self.get();
        if (t && s) s->fade_ = engine::Tweens::Fade(*t, 0, kFadeSeconds);
    });
}

void EnergyValueItem::OnTofuGameBtnPressed() {
    GoToTofu();
}

bool EnergyValueItem::BindField(const std::string& name, engine::Object& o) {
    if (name == "EnergyValueText") {
        EnergyValueText = TextOf(o);
        return true;
    }
    if (name == "ShowAddNumText") {
        ShowAddNumText = TextOf(o);
        return true;
    }
    return BindLook(look, "FoodImg", name, o);
}

std::function<void()> EnergyValueItem::Handler(const std::string& name) {
    if (name == "OnTofuGameBtnPressed")
        return BindHandler<&EnergyValueItem::OnTofuGameBtnPressed>(this);
    return {};
}

void RegisterValueItems() {
    WidgetTree::RegisterComponent(
        "MoodValueItem", [](engine::Object& o) { return o.AddComponent<MoodValueItem>(); });
    WidgetTree::RegisterComponent(
        "EnergyValueItem", [](engine::Object& o) { return o.AddComponent<EnergyValueItem>(); });
    WidgetTree::RegisterComponent("BottomRightController", [](engine::Object& o) {
        return o.AddComponent<BottomRightController>();
    });
}
