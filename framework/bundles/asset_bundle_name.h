#pragma once
// Names of the asset bundles (the file name under the platform folder "Android/").

struct AssetBundleName {
    static constexpr const char* Skin = "skin";
    static constexpr const char* Background = "background";
    static constexpr const char* Pet = "pet";
    static constexpr const char* Accessory = "accessory";
    static constexpr const char* DanceAnim = "danceanim";
    static constexpr const char* Audio = "audio";
    static constexpr const char* MiniMap = "minimap";
    static constexpr const char* BaseLayer = "baselayer";
    static constexpr const char* AppLayer = "applayer";
    static constexpr const char* TofuLayer = "tofulayer";
    static constexpr const char* TopLayer = "toplayer";
};
