#pragma once
// A PNG file a test wrote, read back as pixels: a failed read or decode is a test
// failure naming the file, and leaves the picture empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/files.h"
#include "platform/engine/rendering/png.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<engine::Color32> pixels;
    engine::Color32 At(int x, int row) const {
        return pixels[static_cast<size_t>(row) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)];
    }
};

inline Picture Decode(const std::string& path) {
    Picture p;
    auto bytes = engine::ReadFile(path);
    std::string error;
    EXPECT_TRUE(bytes.has_value()) << path;
    if (bytes) {
        EXPECT_TRUE(engine::DecodePng(*bytes, &p.width, &p.height, &p.pixels, &error))
            << path << ": " << error;
    }
    return p;
}
