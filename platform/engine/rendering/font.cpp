/*
 * Turns letters into coverage bitmaps through FreeType and remembers the results. The constructor
 * opens the font files it is given, Get asks the faces in that order and caches finds and misses
 * alike, and Ascender reads the first face. One face serves every size, so its pixel size is set
 * again before anything is read from it. With no face open, Get gives nullptr and Ascender an
 * estimate.
 */
#include "platform/engine/rendering/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/engine/core/log.h"

namespace engine {
namespace {

constexpr size_t kMaxCachedGlyphs = 8192;

}  // namespace

struct FontRasterizer::Impl {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    std::map<uint64_t, Glyph> cache;
    // Letters found in no face, kept so that the faces are not searched again for them.
    std::map<uint64_t, bool> missing;

    bool Size(FT_Face face, int px) {
        return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) == 0;
    }
};

FontRasterizer::FontRasterizer(const std::vector<std::string>& files) : impl_(new Impl) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        return;
    }
    for (const std::string& f : files) {
        if (f.empty()) continue;
        FT_Face face = nullptr;
        if (FT_New_Face(impl_->library, f.c_str(), 0, &face) == 0) impl_->faces.push_back(face);
    }
}

FontRasterizer::~FontRasterizer() {
    // The faces go first, because FT_Done_FreeType also destroys the faces its library still owns.
    for (FT_Face f : impl_->faces) FT_Done_Face(f);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

std::string FontRasterizer::FindFont(const std::string& folder, const std::string& fileName) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == fileName && it->is_regular_file(ec))
            return it->path().string();
    return {};
}

FontRasterizer& FontRasterizer::Shared() {
    // Built on the first call and never deleted, so it can still be used while other statics are
    // destroyed at exit.
    static FontRasterizer* shared = [] {
        const std::string folder = "/usr/share/fonts";
        auto* f = new FontRasterizer(
            {FindFont(folder, "DejaVuSans.ttf"), FindFont(folder, "DroidSansFallbackFull.ttf")});
        if (f->fonts() == 0)
            Log::Warning("No font under " + folder +
                         " (install fonts-dejavu-core and fonts-droid-fallback): text in pictures "
                         "is drawn as blocks");
        return f;
    }();
    return *shared;
}

size_t FontRasterizer::fonts() const {
    return impl_->faces.size();
}

const Glyph* FontRasterizer::Get(char32_t c, int pixelSize) {
    if (impl_->faces.empty() || pixelSize < 1 || pixelSize > 512) return nullptr;
    // Size in the upper half, letter in the lower: 'A' (0x41) at 16 pixels gives 0x1000000041.
    const uint64_t key = static_cast<uint64_t>(pixelSize) << 32 | static_cast<uint32_t>(c);
    if (auto it = impl_->cache.find(key); it != impl_->cache.end()) return &it->second;
    if (impl_->missing.count(key)) return nullptr;
    // Finds and misses count together. Clearing frees the glyphs, so a pointer from Get must not
    // be kept across a later call.
    if (impl_->cache.size() + impl_->missing.size() >= kMaxCachedGlyphs) {
        impl_->cache.clear();
        impl_->missing.clear();
    }
    for (FT_Face face : impl_->faces) {
        FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        // Index 0 means the face lacks the letter, so the next face gets its turn.
        if (index == 0 || !impl_->Size(face, pixelSize)) continue;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // A space has no bitmap but still an advance, so an empty one is let through.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.width > 0) continue;
        Glyph g;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // FreeType gives the advance in 1/64 pixel: 640 is 10 pixels.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
        // Rows in FreeType's buffer lie pitch bytes apart, which can be more than the width; the
        // copy packs them tightly.
        for (int row = 0; row < g.height; ++row)
            std::copy_n(bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, g.width,
                        g.coverage.begin() + static_cast<ptrdiff_t>(row) * g.width);
        return &impl_->cache.emplace(key, std::move(g)).first->second;
    }
    impl_->missing[key] = true;
    return nullptr;
}

float FontRasterizer::Ascender(int pixelSize) {
    if (impl_->faces.empty() || pixelSize < 1 || pixelSize > 512) return 0.8f * pixelSize;
    FT_Face face = impl_->faces.front();
    if (!impl_->Size(face, pixelSize)) return 0.8f * pixelSize;
    return static_cast<float>(face->size->metrics.ascender) / 64.0f;
}

}  // namespace engine
