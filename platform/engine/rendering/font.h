#pragma once
// Letters for pictures: glyphs rasterised by FreeType from the fonts installed on the
// machine. A Latin font is looked for first and a fallback with Chinese letters after it,
// both under /usr/share/fonts; a letter neither has, or a machine with neither font,
// gets no glyph, and the renderer draws a block in its place.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Glyph {
    int width = 0, height = 0;      // of the coverage bitmap, pixels
    int left = 0, top = 0;          // from the pen to the bitmap's left column and top row
    float advance = 0;              // pixels to the next letter
    std::vector<uint8_t> coverage;  // width x height, top row first, 0..255
};

class FontRasterizer {
  public:
    /// Opens the font files in order (the first that has a letter draws it); files that
    /// are missing or no font are left out.
    explicit FontRasterizer(const std::vector<std::string>& files);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    /// The machine's fonts: DejaVu Sans, then Droid Sans Fallback, found under
    /// /usr/share/fonts; logs once when none is there.
    static FontRasterizer& Shared();
    /// The path of the first file named `fileName` under `folder` (searched whole), or "".
    static std::string FindFont(const std::string& folder, const std::string& fileName);

    /// How many of the files opened as fonts.
    size_t fonts() const;
    /// The glyph of `c` at `pixelSize` (1..512), or nullptr when no font has it.
    const Glyph* Get(char32_t c, int pixelSize);
    /// From the top of a line to its baseline at `pixelSize`.
    float Ascender(int pixelSize);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
