#pragma once
// PNG pictures (libpng): 8-bit RGBA in, any common PNG out.
#include <string>
#include <vector>

#include "platform/engine/rendering/texture.h"

namespace engine {

/// The biggest picture the reader takes, per side and in pixels in all.
constexpr int kMaxPngSide = 8192;
constexpr long long kMaxPngPixels = 32LL * 1024 * 1024;

/// How the encoder compresses: zlib's level (0..9, -1 for zlib's default), the row filters it may
/// choose from (libpng's PNG_FILTER_* bits; 0 for libpng's own choice) and zlib's strategy (Z_*).
/// The default is what the picture benchmark found fastest for a screen at about the
/// size of libpng's defaults: level 6, the Up filter alone, the default strategy.
struct PngOptions {
    int level = 6;
    int filters = 0x20;  // PNG_FILTER_UP
    int strategy = 0;    // Z_DEFAULT_STRATEGY
};

/// PNG bytes of `width` x `height` pixels, top row first; empty for bad sizes.
std::string EncodePng(int width, int height, const std::vector<Color32>& pixels,
                      const PngOptions& options = {});
/// Decodes a PNG file's bytes to RGBA pixels, top row first. False with the reason
/// in `error` for anything that is not a whole, readable PNG within the size limits.
bool DecodePng(const std::string& bytes, int* width, int* height, std::vector<Color32>* pixels,
               std::string* error);

}  // namespace engine
