#include "platform/engine/animation/humanoid.h"

#include <cmath>

namespace engine {}  // namespace engine
