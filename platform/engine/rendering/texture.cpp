/*
 * Holds pixel storage for render targets and textures, and cuts sprites out of textures. Pixels
 * drawn into a render target reach a texture either by copy, from the target made active
 * beforehand, or by handing over the buffer, which ends the target's use. Both paths demand equal
 * sizes and an unreleased target. Sprites then read the texture row by row, with row 0 at the top.
 */
#include "platform/engine/rendering/texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/rendering/png.h"

namespace engine {
namespace {

// One slot per runtime; its shared pointer keeps the active target alive until another is set.
std::shared_ptr<RenderTexture>& Active() {
    static PerRuntime<std::shared_ptr<RenderTexture>> active;
    return active;
}

// Rounds to nearest instead of truncating, so 0.5 becomes 127.5 and then 128.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

Color32 ToColor32(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// One non-positive side makes both zero, so 0 by 5 becomes 0 by 0 with empty buffers. Depth starts
// at infinity so that any finite depth counts as nearer.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      depthBits_(depthBits) {
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
    depthBuffer_.assign(pixels_.size(), std::numeric_limits<float>::infinity());
}

// Width and height keep their values, so callers must test the released flag, not the size, before
// touching pixels.
void RenderTexture::Release() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    depthBuffer_.clear();
    depthBuffer_.shrink_to_fit();
    released_ = true;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return Active();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    Active() = std::move(target);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      mipChain_(mipChain),
      linear_(linear) {
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
}

Color32 Texture2D::GetPixel(int x, int row) const {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return {};
    return pixels_[static_cast<size_t>(row) * width_ + x];
}

// A list of another length is ignored, since GetPixel's bounds check relies on width times height
// entries.
void Texture2D::SetPixels(std::vector<Color32> pixels) {
    if (pixels.size() == pixels_.size()) pixels_ = std::move(pixels);
}

bool Texture2D::TakePixels(RenderTexture& target) {
    if (!target.valid() || target.released() || target.width() != width_ ||
        target.height() != height_)
        return false;
    // Moving avoids a copy but guts the target, hence the release straight after; ReadPixels
    // copies and leaves its target usable.
    pixels_ = std::move(target.pixels());
    target.Release();
    return true;
}

bool Texture2D::ReadPixels() {
    auto target = RenderTexture::active();
    if (!target || target->released() || target->width() != width_ || target->height() != height_)
        return false;
    pixels_ = target->pixels();
    return true;
}

std::string Texture2D::EncodeToPNG() const {
    return EncodePng(width_, height_, pixels_);
}

bool Texture2D::LoadImage(const std::string& bytes, std::string* error) {
    int w = 0, h = 0;
    // Decoding into locals leaves the texture unchanged on failure; success also replaces its
    // size.
    std::vector<Color32> px;
    if (!DecodePng(bytes, &w, &h, &px, error)) return false;
    width_ = w;
    height_ = h;
    pixels_ = std::move(px);
    return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float x, float y,
                                       float width, float height, Vector2 pivot) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = texture;
    s->rectX = x;
    s->rectY = y;
    s->rectWidth = width;
    s->rectHeight = height;
    s->pivot = pivot;
    int x0 = std::clamp(static_cast<int>(x), 0, texture->width());
    // The width left after x0 is the limit: at x 60 in a 64-wide texture, a width of 10 becomes 4.
    int w = std::clamp(static_cast<int>(width), 0, texture->width() - x0);
    // The rectangle is in texture space, origin at the bottom left.
    int y0 = std::clamp(static_cast<int>(y), 0, texture->height());
    int h = std::clamp(static_cast<int>(height), 0, texture->height() - y0);
    s->width = w;
    s->height = h;
    // A sprite of the whole texture shows the texture's own pixels: no copy is kept.
    if (x0 == 0 && y0 == 0 && w == texture->width() && h == texture->height()) return s;
    s->bytes.reserve(static_cast<size_t>(w) * h * 4);
    for (int r = 0; r < h; ++r) {
        // Flips bottom-up sprite space into top-down rows: with texture height 10, y0 2 and h 3, r
        // runs 0 to 2 and row 5 to 7.
        int row = texture->height() - 1 - (y0 + h - 1 - r);
        for (int c = 0; c < w; ++c) {
            Color32 p = texture->GetPixel(x0 + c, row);
            s->bytes.insert(s->bytes.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return s;
}

}  // namespace engine
