#pragma once
// Pictures: off-screen colour targets that cameras draw into, textures read back
// from them (32 bits per pixel, red, green, blue, alpha), and sprites cut from
// textures for image widgets.
//
// Pixel rows are stored top row first, which is the order PNG files use; screen
// points (origin bottom left) map to row height - 1 - y.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/resources.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

Color32 ToColor32(Color c);

/// An off-screen colour target with a depth buffer.
class RenderTexture {
  public:
    /// Sizes below 1 give an empty target (`valid()` is false).
    RenderTexture(int width, int height, int depthBits = 24);
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depthBits_; }
    int antiAliasing = 1;
    bool valid() const { return width_ > 0 && height_ > 0; }
    /// Drops the pixels (the target is empty afterwards).
    void Release();
    bool released() const { return released_; }

    std::vector<Color32>& pixels() { return pixels_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<float>& depthBuffer() { return depthBuffer_; }

    /// The target that ReadPixels reads; none by default.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

  private:
    int width_ = 0, height_ = 0, depthBits_ = 24;
    bool released_ = false;
    std::vector<Color32> pixels_;
    std::vector<float> depthBuffer_;
};

enum class TextureFormat { ARGB32, RGBA32 };
enum class FilterMode { Point, Bilinear };

class Texture2D {
  public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false, bool linear = false);
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    bool linear() const { return linear_; }
    FilterMode filterMode = FilterMode::Bilinear;

    Color32 GetPixel(int x, int row) const;
    const std::vector<Color32>& pixels() const { return pixels_; }
    void SetPixels(std::vector<Color32> pixels);
    /// Copies the active render target's pixels into this texture (from its top
    /// left corner); false when no target is active or the sizes differ.
    bool ReadPixels();
    /// Takes `target`'s pixels (no copy) and releases it; false, both unchanged, when the
    /// sizes differ or the target is empty.
    bool TakePixels(RenderTexture& target);
    /// PNG bytes of the texture.
    std::string EncodeToPNG() const;
    /// Replaces size and pixels from PNG bytes; false (texture unchanged) when they
    /// are no PNG picture this reader takes.
    bool LoadImage(const std::string& bytes, std::string* error = nullptr);

  private:
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false, linear_ = false;
    std::vector<Color32> pixels_;
};

/// A sprite cut from a texture, as an image widget shows it.
struct Sprite : SpriteAsset {
    std::shared_ptr<Texture2D> texture;
    float rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
    Vector2 pivot{0.5f, 0.5f};
    /// A sprite of the rectangle (pixels) of `texture`, with the pixels copied as
    /// RGBA bytes, top row first; a sprite of the whole texture copies nothing and shows
    /// the texture's pixels (a null texture gives nullptr).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float x, float y,
                                          float width, float height, Vector2 pivot);
};

}  // namespace engine
