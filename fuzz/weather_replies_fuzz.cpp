// The weather panel's readers of the location and forecast replies: the first byte
// picks the reader, the rest is the reply. A reader never throws; what it accepts
// is in range and renders without a missing entry.
#include <cmath>

#include "fuzz/fuzz_check.h"
#include "tools/weather/weather_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzText(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (auto l = LatLong::Parse(text)) {
            FuzzCheck(std::fabs(l->latitude) <= 90 && std::fabs(l->longitude) <= 180,
                      "coordinates in range");
        }
    } else if (auto w = WeatherDatas::Parse(text)) {
        FuzzCheck(!w->daily.empty() && !w->current.weather.empty(), "today and current exist");
        for (const auto& d : w->daily) {
            (void)d.temp.GetMax(true);
            (void)d.temp.GetMin(false);
            for (const auto& desc : d.weather)
                FuzzCheck(desc.icon.empty() || desc.icon.size() == 3, "icon codes only");
        }
        (void)w->current.GetCur(true);
    }
    return 0;
}
