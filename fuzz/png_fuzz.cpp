// Pictures read back from PNG bytes (DecodePng, as Texture2D::LoadImage and the
// image download use it): what decodes has a size within the limits and as many
// pixels as it says, and encodes and decodes again to the same pixels.
#include "fuzz/fuzz_check.h"
#include "platform/engine/rendering/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    std::vector<engine::Color32> px;
    std::string error;
    if (!engine::DecodePng(FuzzText(data, size), &w, &h, &px, &error)) {
        FuzzCheck(!error.empty(), "a refused picture says why");
        return 0;
    }
    FuzzCheck(w > 0 && h > 0 && w <= engine::kMaxPngSide && h <= engine::kMaxPngSide,
              "the size is within the limits");
    FuzzCheck(px.size() == static_cast<size_t>(w) * static_cast<size_t>(h), "one pixel per place");
    std::string again = engine::EncodePng(w, h, px);
    int w2 = 0, h2 = 0;
    std::vector<engine::Color32> px2;
    FuzzCheck(engine::DecodePng(again, &w2, &h2, &px2, &error), "what it wrote reads back");
    FuzzCheck(w2 == w && h2 == h && px2 == px, "and reads back the same");
    return 0;
}
