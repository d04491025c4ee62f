// A layer's scene data ("scene/<layer>.json": "managerAB" and "managers").
#include "app/app_scene.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    LayerSettings settings;
    // A marker set before parsing; finding it after a successful parse means the old list
    // survived.
    settings.managers = {"Stale"};
    // Input that itself contains the marker could rightly put it in the list.
    if (ParseLayerSettings(text, &settings) && text.find("Stale") == std::string::npos)
        for (auto& m : settings.managers) FuzzCheck(m != "Stale", "the list is read afresh");
    return 0;
}
