/*
 * Builds a column of buttons at start; each button's listener carries its texture name back to the
 * controller, which writes it to the material on the configured object's first child. The target
 * is looked up at each press, so configuredObject may be set or replaced after the buttons exist.
 */
#include "activities/ar/ar_configurator.h"

#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

using engine::Object;
using engine::Vector2;

void ConfiguratorController::Start() {
    Vector2 anchor{};
    if (Object* q = qualityControlButton.get())
        if (auto* r = q->GetComponent<engine::RectTransform>()) anchor = r->anchoredPosition();
    for (const ColorButton& cb : textures) {
        // Grown before use: from 0, the first button sits 130 below the anchor and the second 260.
        buttonOffsetY += 130;
        engine::Button& b = engine::ui::AddButton(gameObject(), "ColorButton", {100, 100});
        if (auto* img = b.gameObject().GetComponent<engine::Image>()) {
            img->spriteName = ColorButtonSprite;
            img->color = cb.color;
        }
        b.rectTransform().SetAnchoredPosition({anchor.x, anchor.y - buttonOffsetY});
        std::string texture = cb.texture;
        // The listener holds a handle instead of `this`, so a press after the controller is gone
        // does nothing.
        auto self = HandleTo<ConfiguratorController>();
        b.onClick.AddListener([self, texture] {
            if (ConfiguratorController* c = self.get()) c->ChangeColor(texture);
        });
    }
}

void ConfiguratorController::ChangeColor(const std::string& texture) {
    Object* obj = configuredObject.get();
    Object* first = obj && !obj->children().empty() ? obj->children()[0] : nullptr;
    auto* r = first ? first->GetComponent<engine::MeshRenderer>() : nullptr;
    engine::Material* m = r ? r->material() : nullptr;
    if (!m) {
        MLog::Warn("ConfiguratorController: no object to recolour");
        return;
    }
    engine::Log::Info(m->GetTextureName("_MainTex"));
    engine::Log::Info(m->shaderName);
    m->SetTexture("_MainTex", texture);
}
