#pragma once
// What the placement scenes' parts share: the layer their cameras draw and putting a
// tree of objects on it, the frame's time step, and the one-decimal read-out.
#include <string>

#include "character/role_manager.h"
#include "platform/engine/core/object.h"

/// The layer of everything in the placement scenes ("AR"), the only one their
/// cameras draw: the app's own scene stays out of their pictures.
inline constexpr int kARLayer = RoleManager::kARLayer;
/// Puts `o` and everything under it on `layer`.
void SetLayerRecursively(engine::Object& o, int layer);

namespace ar {
/// The current frame's time step, seconds.
float FrameTime();
/// `v` with one decimal ("35.4").
std::string OneDecimal(float v);
}  // namespace ar
