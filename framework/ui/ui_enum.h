#pragma once
// The framework's own screens' ids (the main canvas, the settings and privacy pages,
// the tutorial); each feature declares its screens' ids beside them, in its own
// header (see screen_id.h).
#include "framework/ui/screen_id.h"

namespace UIEnum {
inline constexpr ScreenId Main{"Main", 3};
inline constexpr ScreenId Setting{"Setting", 4};
inline constexpr ScreenId Guide{"Guide", 5};
inline constexpr ScreenId PrivacyUI{"PrivacyUI", 12};
}  // namespace UIEnum
