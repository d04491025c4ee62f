/*
 * Keeps a text widget in step with the chosen language: starting subscribes and fills it, enabling
 * fills it again, and destruction takes the callback off the bus.
 */
#include "framework/language/localized_text.h"

#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/language/language_manager.h"
#include "platform/engine/core/log.h"
#include "platform/engine/ui/widgets.h"

void LanguageUtil::Start() {
    EventManager::On(ListenerType::LANGUAGE_CHANGE,
                     EventCallBack<>::Of<&LanguageUtil::OnLanguageChange>(this));
    subscribed_ = true;
    // Fill at once, since a LANGUAGE_CHANGE sent before the subscription does not reach this
    // widget.
    OnLanguageChange();
}

void LanguageUtil::OnEnable() {
    OnLanguageChange();
}

void LanguageUtil::OnDestroy() {
    // Only a widget that subscribed removes itself: the bus raises on a removal
    // from an event without callbacks.
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventManager::Count(ListenerType::LANGUAGE_CHANGE) == 0) return;  // bus emptied meanwhile
    EventManager::Off(ListenerType::LANGUAGE_CHANGE,
                      EventCallBack<>::Of<&LanguageUtil::OnLanguageChange>(this));
}

void LanguageUtil::OnLanguageChange() {
    LanguageManager* m = LanguageManager::Instance();
    // Without a manager the widget keeps its present text until the next refresh.
    if (!m) return;
    if (auto* text = gameObject().GetComponent<engine::Text>()) {
        text->text = m->GetLanguage(key);
    } else {
        engine::Log::Warning(engine::EnumName(key) + " Language 绑定错误");
    }
}
