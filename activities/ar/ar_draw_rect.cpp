/*
 * Publishes the component through a per-runtime handle on Awake, then paints the stored rectangles
 * on each GUI pass. The two corners may come in any order, since they are sorted first: (5, 9) and
 * (2, 4) give the origin (2, 4) and a size of 3 by 5.
 */
#include "activities/ar/ar_draw_rect.h"

#include <algorithm>

using engine::Handle;
using engine::Vector2;

engine::PerRuntime<Handle<DrawRect>> DrawRect::Instance;

void DrawRect::Awake() {
    Instance = HandleTo<DrawRect>();
}

void DrawRect::OnGUI(engine::GuiPainter& painter) {
    const engine::Color fill{0, 1, 0, 0.1f}, edge{0, 1, 0, 1};
    for (const RectToDrawInfo& r : rects) {
        Vector2 lo{std::min(r.startPoint.x, r.endPoint.x), std::min(r.startPoint.y, r.endPoint.y)};
        Vector2 hi{std::max(r.startPoint.x, r.endPoint.x), std::max(r.startPoint.y, r.endPoint.y)};
        painter.FillRect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y, fill);
        painter.Line(lo, {hi.x, lo.y}, edge);
        painter.Line({hi.x, lo.y}, hi, edge);
        painter.Line(hi, {lo.x, hi.y}, edge);
        painter.Line({lo.x, hi.y}, lo, edge);
    }
}
