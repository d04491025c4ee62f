/*
 * Fixed default values and colours, all compile-time constants, so including this header needs no
 * set-up.
 */
#pragma once
// Constants shared across the system.
#include "platform/engine/core/math.h"

struct ConstValue {
    static constexpr int MainRoleId = 9999;
    static constexpr engine::Color DefaultColor{0, 0, 0, 0};
    static constexpr float FaceValue = 50;
    static constexpr float NoseValue = 0;
    static constexpr float EarsValue = 0;
    static constexpr float ChestValue = 100;
    static constexpr float WaistValue = 50;
    static constexpr float ButtValue = 50;
    // Channels run from 0 to 1, so 8-bit values are divided by 255: 141 becomes about 0.553.
    static constexpr engine::Color UITextColor{1.0f, 141.0f / 255.0f, 152.0f / 255.0f, 1.0f};
    static constexpr engine::Color UIGoldColor{1.0f, 186.0f / 255.0f, 58.0f / 255.0f, 1.0f};
};
