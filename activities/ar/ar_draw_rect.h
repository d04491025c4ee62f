#pragma once
// Rectangles drawn over the screen on each GUI pass.
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/rendering/software_renderer.h"

struct RectToDrawInfo {
    RectToDrawInfo(engine::Vector2 start, engine::Vector2 end) : startPoint(start), endPoint(end) {}
    engine::Vector2 startPoint, endPoint;
};

struct DataRect {
    float min = 0, max = 0, spaceMin = 0, spaceMax = 0;
};

/// Draws rectangles over the screen on each GUI pass: a faint green fill with a
/// green outline.
class DrawRect : public engine::Component, public engine::IGuiHandler {
  public:
    engine::MaterialPtr rectMat;
    std::vector<RectToDrawInfo> rects;
    static engine::PerRuntime<engine::Handle<DrawRect>> Instance;
    void SetDrawInfo(std::vector<RectToDrawInfo> toDrawInfos) { rects = std::move(toDrawInfos); }
    void OnGUI(engine::GuiPainter& painter) override;

  protected:
    void Awake() override;
};
