#pragma once
// What a speech bubble shows: its kind and the pooled record a producer fills in.
//
// A producer takes a record from the pool, fills it and sends it to the character:
//
//     auto data = AlertData::Get();
//     data->alertType = AlertType::OK_AND_CANCEL;
//     data->text = "...";
//     data->OnClick = [](bool ok) { ... };
//     EventManager::Send(RoleEvent::ShowAlert, data);   // std::shared_ptr<AlertData>
//
// The character manager puts the record back right after the bubble has copied
// what it needs, so the bubble keeps no reference to it.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/const_value.h"
#include "framework/core/pool.h"
#include "framework/language/language_enum.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/math.h"

/// The kinds of bubble: which buttons show and whether it closes by itself.
enum class AlertType : int32_t {
    NONE = 0,             // no buttons; closes after autoHideTime
    OK = 1,               // okBtn
    OK_AND_CANCEL = 2,    // okBtn, cancelBtn
    FACEBOOK_TIKTOK = 3,  // facebookBtn, tiktokBtn
    AiTalk = 4,           // no buttons; closes after autoHideTime
    MainBtns = 5,         // the main-buttons menu instead of text
    NONE_Say = 6,         // no buttons; closes after autoHideTime
};

class AlertData : public Pool<AlertData> {
  public:
    int32_t id = ConstValue::MainRoleId;  // the character that speaks
    AlertType alertType = AlertType::NONE;
    LanguageEnum language = LanguageEnum::None;  // None: show `text` as it is
    std::string text;
    engine::Vector3 offset{};           // added to the bubble's screen position
    bool isUp = false;                  // above the upper speech collider, growing upwards
    std::function<void()> OnAlert;      // run right after the bubble shows
    std::function<void(bool)> OnClick;  // true: OK / TikTok; false: cancel / Instagram
    bool isKneel = false;               // she kneels while asking
    float autoHideTime = 3;             // lifetime of the talking kinds, seconds

    bool hasLanguage() const { return language != LanguageEnum::None; }
    /// Adds a handler that runs after the ones already set (as `OnClick += fn`).
    void AddOnClick(std::function<void(bool)> fn) {
        if (!fn) return;
        if (!OnClick) {
            OnClick = std::move(fn);
            return;
        }
        OnClick = [first = std::move(OnClick), second = std::move(fn)](bool ok) {
            first(ok);
            second(ok);
        };
    }

    void Reset() override {
        id = ConstValue::MainRoleId;
        alertType = AlertType::NONE;
        language = LanguageEnum::None;
        text.clear();
        offset = {};
        isUp = false;
        OnAlert = nullptr;
        OnClick = nullptr;
        isKneel = false;
        autoHideTime = 3;
    }
};

/// What the event trace prints of a bubble: its kind and its text (or language key).
inline std::string EventText(const AlertData& d) {
    std::string text = d.text;
    if (text.size() > 80) {
        // Cut before a character, never inside one.
        size_t cut = 77;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
    }
    return "bubble{" + engine::EnumName(d.alertType) + ", \"" + text + "\"" +
           (d.hasLanguage() ? ", language " + engine::EnumName(d.language) : std::string()) + "}";
}
