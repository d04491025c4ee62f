/*
 * Three separate sets of event ids; the bus keys on enumeration type plus value, so StartLoad and
 * NewDay, both 0, do not collide.
 */
#pragma once
// Event identifiers of the bus owned by the framework.

enum class ListenerType {
    LANGUAGE_CHANGE = 0,
    SkinSelect = 1,
    UnlockSkin = 2,
    TryuseSkin = 3,
    NodeChange = 4,
    ClockChange = 5,
    TofuStartGuide = 6,
    SelectSKinEditor = 7,
    ShowAddGoldEffect = 8,
    UpdateNextClock = 9,
    // Numbering jumps from 9 to 12; no member here has 10 or 11.
    MoodValueChanged = 12,
    EnergyValueChanged = 13,
    ForceOpenRandomSkinPanel = 14,
    GetFreeCoins = 15,
    LuckyChanceUpdate = 16,
    InitUserSig = 17,
    SendChat = 18,
    UpdateChatContent = 19,
};

enum class LoadingEvent {
    StartLoad = 0,
    LoadProgress = 1,
    LoadComplete = 2,
    BaseLayerInit = 3,
    AppLayerInit = 4,
    WallpaperLayerInit = 5,
};

enum class AppEvent {
    NewDay = 0,
    WallpaperStateChange = 1,
};
