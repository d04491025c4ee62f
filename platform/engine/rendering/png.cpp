/*
 * Writes RGBA pixels as PNG bytes and reads PNG bytes back into RGBA, in memory on both sides.
 * libpng works through callbacks in place of a file: Append collects what the encoder puts out,
 * and Read hands the decoder bytes from a string and counts how far it has come. When libpng
 * fails, OnError keeps the message and jumps back to the setjmp of the running call. DecodePng
 * checks the signature, lets ReadBody fill a PngRead and passes the result on only when the whole
 * read succeeded.
 */
#include "platform/engine/rendering/png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

struct ReadSource {
    const std::string* bytes;
    size_t at = 0;
};

struct ErrorText {
    std::string text;
};

void OnError(png_structp png, png_const_charp message) {
    if (auto* e = static_cast<ErrorText*>(png_get_error_ptr(png)))
        e->text = message ? message : "PNG error";
    // libpng does not allow an error handler to return, so this has to jump.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

void Read(png_structp png, png_bytep data, png_size_t length) {
    auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
    // Compared with what is left, since adding a huge length to the position could wrap around.
    // png_error does not come back, so the copy runs only with enough bytes.
    if (src->bytes->size() - src->at < length) png_error(png, "the file ends too early");
    std::memcpy(data, src->bytes->data() + src->at, length);
    src->at += length;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<Color32>& pixels,
                      const PngOptions& options) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    std::string out;
    ErrorText err;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, OnError, OnWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, Append, Flush);
    // Levels outside -1..9 are pulled to the nearer end: 12 becomes 9.
    png_set_compression_level(png, std::clamp(options.level, -1, 9));
    png_set_compression_strategy(png, options.strategy);
    if (options.filters)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, options.filters & PNG_ALL_FILTERS);
    // Room for the whole picture at once: the string is not grown chunk by chunk.
    out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) / 8);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    static_assert(sizeof(Color32) == 4);
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<png_bytep>(
            const_cast<Color32*>(pixels.data() + static_cast<size_t>(row) * width));
        png_write_row(png, line);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {

// libpng reports errors by a long jump back to the frame that called setjmp. That
// frame (ReadWithJump) holds nothing but a reference; the reading itself, with its
// vectors, is a function of its own that is never inlined into it, so nothing with a
// destructor or a register copy is left in the frame a jump returns to.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadSource src;
    std::vector<Color32> out;
    std::vector<png_bytep> rows;
    png_uint_32 w = 0, h = 0;
};

[[gnu::noinline]] void ReadBody(PngRead& r) {
    png_structp png = r.png;
    png_infop info = r.info;
    png_set_read_fn(png, &r.src, Read);
    // Set before the header is read, so an oversized side is refused before any pixel memory is
    // reserved.
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    png_read_info(png, info);
    r.w = png_get_image_width(png, info);
    r.h = png_get_image_height(png, info);
    // 8192 x 4096 is exactly the limit and passes; 8192 x 8192 keeps to the side limit but fails
    // here.
    if (static_cast<long long>(r.w) * r.h > kMaxPngPixels) png_error(png, "picture too large");
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // These settings bring the colour types to four bytes per pixel: 16-bit samples lose their low
    // byte, palette and grey become RGB, and a transparency chunk becomes alpha.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Only a picture with neither an alpha channel nor a transparency chunk gets the filler, an
    // opaque 255 after blue.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows are written straight into out, so a longer one would run over its end. A row of 100
    // pixels must be 400 bytes.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(r.w) * 4)
        png_error(png, "unexpected row layout");
    r.out.resize(static_cast<size_t>(r.w) * r.h);
    r.rows.resize(r.h);
    for (png_uint_32 i = 0; i < r.h; ++i)
        r.rows[i] = reinterpret_cast<png_bytep>(r.out.data() + static_cast<size_t>(i) * r.w);
    // An interlaced picture takes several passes over its rows, so libpng gets pointers to all of
    // them at once.
    png_read_image(png, r.rows.data());
    // Reads on to the end chunk, so a file cut off after its last row still fails.
    png_read_end(png, nullptr);
}

[[gnu::noinline]] bool ReadWithJump(PngRead& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    ReadBody(r);
    return true;
}

}  // namespace

bool DecodePng(const std::string& bytes, int* width, int* height, std::vector<Color32>* pixels,
               std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8))
        return fail("not a PNG file");
    ErrorText err;
    PngRead r;
    r.src = ReadSource{&bytes, 0};
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, OnError, OnWarning);
    if (!r.png) return fail("out of memory");
    r.info = png_create_info_struct(r.png);
    const bool ok = r.info && ReadWithJump(r);
    png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    if (!ok) return fail(err.text.empty() ? "unreadable PNG" : err.text);
    *width = static_cast<int>(r.w);
    *height = static_cast<int>(r.h);
    *pixels = std::move(r.out);
    return true;
}

}  // namespace engine
