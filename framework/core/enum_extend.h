#pragma once
// One-line helpers over enumerations and numbers.
#include <stdexcept>
#include <string>

#include "framework/data/skin_type.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/math.h"

struct EnumExtend {
    /// The numeric value of an enumeration (body-point indices among others).
    template <class E>
    requires std::is_enum_v<E>
    static int Int(E i) { return static_cast<int>(i); }
    /// The SkinTypeEnum member named exactly `i`; raises std::invalid_argument otherwise.
    static SkinTypeEnum Int(const std::string& i) {
        auto v = engine::EnumFromName<SkinTypeEnum>(i);
        if (!v) throw std::invalid_argument("Requested value '" + i + "' was not found.");
        return *v;
    }
};

struct FloatLerp {
    static float Lerp(float src, float target, float s) {
        return src + (target - src) * engine::Clamp01(s);
    }
};
