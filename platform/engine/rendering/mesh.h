#pragma once
// What the renderer draws besides box colliders and meshes (scene/mesh.h): lines
// through points.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/mesh.h"

namespace engine {

/// A line through points, drawn `startWidth` to `endWidth` wide.
class LineRenderer : public Component {
  public:
    bool useWorldSpace = true;
    float startWidth = 0.01f;
    float endWidth = 0.01f;
    Color color = Color::white();
    MaterialPtr material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points);
    /// In world space (local ones moved by the object's transform).
    std::vector<Vector3> WorldPositions() const;

  private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
