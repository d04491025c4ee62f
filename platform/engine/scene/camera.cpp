/*
 * Maps between world points and screen pixels through view coordinates that run from -1 to 1
 * across the view, and keeps the list of enabled cameras behind main() and allCameras(). The three
 * projection methods share the same transform, aspect and HalfTan, so a change to one must be
 * mirrored in the others or points in front of the camera stop round-tripping. Sizes come from
 * targetTexture when it is set, else from Screen.
 */
#include "platform/engine/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/scene/input.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Enabled cameras in the order they were enabled, so "the first made" is stable.
std::vector<Handle<Camera>>& Enabled() {
    static PerRuntime<std::vector<Handle<Camera>>> list;
    return list;
}

// A field of view outside (0, 180) has no projection; a sane one is used instead.
float HalfTan(float fovDegrees) {
    float fov = (fovDegrees > 0.01f && fovDegrees < 179.0f) ? fovDegrees : 60.0f;
    return std::tan(fov * 0.5f * kDegToRad);
}

}  // namespace

void Camera::OnEnable() {
    auto& list = Enabled();
    // Removing this camera before adding it keeps the list free of duplicates and puts a
    // re-enabled camera last; handles whose camera is gone are swept out on the way.
    std::erase_if(list, [this](const Handle<Camera>& h) { return !h || h.get() == this; });
    list.push_back(Handle<Camera>(this));
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Handle<Camera>& h) { return !h || h.get() == this; });
}

Camera* Camera::main() {
    for (auto& h : Enabled())
        if (Camera* c = h.get())
            if (c->isActiveAndEnabled() && c->gameObject().tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto& h : Enabled())
        if (Camera* c = h.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

bool Camera::Render() {
    // Handlers run before the target is checked, so they have run even when Render returns false
    // for want of a target.
    RunPreRender();
    if (!targetTexture || !targetTexture->valid() || targetTexture->released()) return false;
    SoftwareRenderer::DrawScene(runtime(), *this, *targetTexture);
    return true;
}

void Camera::RunPreRender() {
    // IPreRenderHandler is not a Component, so the enabled state is reached by a cross-cast; a
    // handler that is no Component is skipped.
    for (auto* h : gameObject().GetComponents<IPreRenderHandler>())
        if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) h->OnPreRender();
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& tr = transform();
    Vector3 local = tr.rotation().Inverse() * (world - tr.position());
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        // Scale the half sizes with the depth; a point in the camera's own plane
        // has no screen position, so it is put at the centre rather than at infinity.
        float d = std::fabs(local.z) > 1e-6f ? std::fabs(local.z) : 1e-6f;
        // With a 60 degree view, a point 10 units ahead gives halfH = 10 * tan(30) = 5.77, so
        // local.y = 5.77 lands on the top edge. The fabs keeps x and y unmirrored for points
        // behind, which their negative z tells apart.
        halfH = d * HalfTan(fieldOfView);
    }
    halfW = halfH * aspect();
    float nx = halfW != 0 ? local.x / halfW : 0;
    float ny = halfH != 0 ? local.y / halfH : 0;
    return {(nx * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ny * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), local.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Transform& tr = transform();
    float w = static_cast<float>(std::max(pixelWidth(), 1));
    float h = static_cast<float>(std::max(pixelHeight(), 1));
    float nx = screen.x / w * 2 - 1;
    float ny = screen.y / h * 2 - 1;
    Vector3 fwd = tr.forward(), right = tr.right(), up = tr.up();
    if (orthographic) {
        // Orthographic rays are parallel: the pixel shifts the origin, not the direction.
        Vector3 o = tr.position() + right * (nx * orthographicSize * aspect()) +
                    up * (ny * orthographicSize) + fwd * nearClipPlane;
        return {o, fwd.Normalized()};
    }
    float t = HalfTan(fieldOfView);
    Vector3 dir = (fwd + right * (nx * t * aspect()) + up * (ny * t)).Normalized();
    // Start on the near plane: its distance along the ray is near / cos(angle to forward).
    float cosA = Vector3::Dot(dir, fwd.Normalized());
    // For nearClipPlane 0.3 and cosA 0.6 the origin lies 0.5 along the ray, which is 0.3 along
    // forward.
    float along = cosA > 1e-6f ? nearClipPlane / cosA : nearClipPlane;
    return {tr.position() + dir * along, dir};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform& tr = transform();
    float w = static_cast<float>(std::max(pixelWidth(), 1));
    float h = static_cast<float>(std::max(pixelHeight(), 1));
    float nx = screen.x / w * 2 - 1;
    float ny = screen.y / h * 2 - 1;
    // A perspective half height grows with screen.z, so z = 0 returns the camera's own position;
    // an orthographic one ignores depth.
    float halfH = orthographic ? orthographicSize : screen.z * HalfTan(fieldOfView);
    float halfW = halfH * aspect();
    Vector3 local{nx * halfW, ny * halfH, screen.z};
    return tr.position() + tr.rotation() * local;
}

}  // namespace engine
