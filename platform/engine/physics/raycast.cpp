/*
 * Finds the nearest box collider along a ray by testing each eligible one in turn and shrinking
 * the allowed distance to the best hit so far. A screen pick builds its ray from the camera and
 * goes through the same search.
 */
#include "platform/engine/physics/raycast.h"

#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance) {
    if (!Runtime::HasCurrent()) return false;
    // A zero direction meets nothing (and would make every distance NaN).
    Vector3 dir = ray.direction.Normalized();
    if (dir == Vector3{}) return false;
    Ray unit{ray.origin, dir};
    BoxCollider* best = nullptr;
    float bestDistance = maxDistance;
    for (BoxCollider* c : Runtime::Current().FindObjectsOfType<BoxCollider>(false)) {
        if (!c->isActiveAndEnabled() || c->gameObject().layer == kIgnoreRaycastLayer) continue;
        float d = 0;
        if (!c->Raycast(unit, bestDistance, &d)) continue;
        // Without the test on best, a first hit at exactly maxDistance would be lost; after that,
        // only a strictly nearer one wins.
        if (best && d >= bestDistance) continue;
        best = c;
        bestDistance = d;
    }
    if (!best) return false;
    if (hit) *hit = {best, &best->gameObject(), bestDistance, unit.GetPoint(bestDistance)};
    return true;
}

bool Physics::RaycastFromScreen(const Camera& camera, Vector3 screenPoint, RaycastHit* hit) {
    Ray ray = camera.ScreenPointToRay(screenPoint);
    float range = camera.farClipPlane - camera.nearClipPlane;
    return Raycast(ray, hit, range > 0 ? range : kInfinity);
}

}  // namespace engine
