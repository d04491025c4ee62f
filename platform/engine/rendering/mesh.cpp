/*
 * Keeps the points of a line and hands them out in world space. An index outside the list is
 * ignored when setting and reads as the zero vector.
 */
#include "platform/engine/rendering/mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

void LineRenderer::SetPositionCount(int n) {
    // A negative count empties the line; points added by growing start as zero vectors.
    positions_.resize(static_cast<size_t>(std::max(n, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)]
                                                 : Vector3{};
}

void LineRenderer::SetPositions(std::vector<Vector3> points) {
    positions_ = std::move(points);
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace engine
