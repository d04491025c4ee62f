/*
 * Registers the UIManager template and keeps shown screens in a set, so repeated calls change
 * nothing.
 */
#include "framework/ui_manager.h"

namespace {
engine::TemplateRegistrar kTemplate("UIManager",
                                    [](engine::Object& root) { root.AddComponent<UIManager>(); });
}  // namespace

void UIManager::Show(UIEnum ui) {
    shown_.insert(ui);
}
void UIManager::Hide(UIEnum ui) {
    shown_.erase(ui);
}
