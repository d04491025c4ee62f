#pragma once
// The configurator: one colour button per texture under the quality button; a press
// puts that texture on the configured object.
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

struct ColorButton {
    std::string texture;
    engine::Color color;
};

class ConfiguratorController : public engine::Component {
  public:
    std::vector<ColorButton> textures;
    engine::Handle<engine::Object> qualityControlButton;
    std::string ColorButtonSprite;
    float buttonOffsetY = 0;
    engine::Handle<engine::Object> configuredObject;
    void ChangeColor(const std::string& texture);

  protected:
    void Start() override;
};
