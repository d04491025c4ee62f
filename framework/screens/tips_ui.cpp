#include "framework/screens/tips_ui.h"

#include "framework/core/mlog.h"
#include "framework/language/language_manager.h"
#include "platform/engine/core/runtime.h"

namespace {
std::vector<std::string> g_shown;
const bool kReset = (engine::StaticResets::Add([] { g_shown.clear(); }), true);
}  // namespace

void TipsUI::ShowTips(LanguageEnum key) {
    auto* lm = LanguageManager::Instance();
    ShowTips(lm ? lm->GetLanguage(key) : engine::EnumName(key));
}

void TipsUI::ShowTips(const std::string& text) {
    g_shown.push_back(text);
    MLog::Log("TipsUI " + text);
}

const std::vector<std::string>& TipsUI::shown() {
    return g_shown;
}
