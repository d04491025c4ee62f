#pragma once
// PNG pictures (libpng): 8-bit RGBA in, any common PNG out.
#include <string>
#include <vector>

#include "platform/engine/rendering/texture.h"

namespace engine {

/// The biggest picture the reader takes, per side and in pixels in all.
constexpr int kMaxPngSide = 8192;
constexpr long long kMaxPngPixels = 32LL * 1024 * 1024;

/// PNG bytes of `width` x `height` pixels, top row first; empty for bad sizes.
std::string EncodePng(int width, int height, const std::vector<Color32>& pixels);
/// Decodes a PNG file's bytes to RGBA pixels, top row first. False with the reason
/// in `error` for anything that is not a whole, readable PNG within the size limits.
bool DecodePng(const std::string& bytes, int* width, int* height, std::vector<Color32>* pixels,
               std::string* error);

}  // namespace engine
