/*
 * Shows and hides one toast through static calls that work on the current TipsUI instance and
 * return without effect when there is none. ShowTips records and logs the text, activates the
 * background, sets the label and starts the clip; Update then polls the clip and deactivates the
 * background once it stops. The flag playing_ links the two, and HideTips clears it so that Update
 * leaves a hidden toast alone.
 */
#include "framework/screens/tips_ui.h"

#include "framework/core/mlog.h"
#include "framework/language/language_manager.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace {
engine::PerRuntime<std::vector<std::string>> g_shown;
}  // namespace

void TipsUI::ShowTips(LanguageEnum key) {
    if (!Instance()) return;
    auto* lm = LanguageManager::Instance();
    // Without a language manager the toast shows the key's enumeration name instead of a
    // translation.
    ShowTips(lm ? lm->GetLanguage(key) : engine::EnumName(key));
}

void TipsUI::ShowTips(const std::string& message) {
    TipsUI* self = Instance();
    if (!self) return;
    // The latest texts only: a long run shows toasts without end.
    if (g_shown->size() >= TipsUI::kShownKept)
        g_shown->erase(g_shown->begin(),
                       g_shown->begin() +
                           static_cast<std::ptrdiff_t>(g_shown->size() - TipsUI::kShownKept + 1));
    // At 100 kept texts the erase above removed 100 - 100 + 1 = 1, so this push brings the list
    // back to 100.
    g_shown->push_back(message);
    MLog::Log("TipsUI " + message);
    if (auto* o = self->bg.get()) o->SetActive(true);
    if (auto* t = self->text.get()) t->text = message;
    if (auto* a = self->anim.get()) self->playing_ = a->Play();
}

void TipsUI::HideTips() {
    TipsUI* self = Instance();
    if (!self) return;
    self->playing_ = false;
    if (auto* o = self->bg.get()) o->SetActive(false);
}

const std::vector<std::string>& TipsUI::shown() {
    return g_shown;
}

void TipsUI::Update() {
    // The show animation's end closes the toast.
    engine::ClipPlayer* a = anim.get();
    // A clip player that is gone counts as finished, so a toast marked as playing still closes.
    if (!playing_ || (a && a->isPlaying())) return;
    playing_ = false;
    if (auto* o = bg.get()) o->SetActive(false);
}

bool TipsUI::BindField(const std::string& name, engine::Object& o) {
    if (name == "bg") {
        bg = o.handle();
        if (auto* a = o.GetComponent<engine::ClipPlayer>())
            anim = engine::Handle<engine::ClipPlayer>(a);
        return true;
    }
    if (name == "text") {
        text = engine::Handle<engine::Text>(o.GetComponent<engine::Text>());
        return true;
    }
    return false;
}
