#pragma once
// The kinds and records of the skin catalogue.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/skin_type.h"
#include "platform/engine/core/math.h"

enum class SkinEditorType : int32_t {
    Face = 1,
    Nose = 2,
    Ears = 3,
    Chest = 4,
    Waist = 5,
    Butt = 6,
    HairColor = 7,
    BodyColor = 8,
    EyeColor = 9,
};

enum class AnimationType : int32_t {
    ReadBook = 0,
    Pingpong = 1,
    Bye = 2,
    ChangeWallPaper = 3,
    RandomSkin = 4,
    Ye = 5,
    TofuGame = 6,
};

/// One catalogue entry.
struct SkinDataItem {
    std::string name;
    SkinTypeEnum TypeEnum = SkinTypeEnum::Hair;
    ::AnimationType AnimationType = ::AnimationType::ReadBook;
    int32_t skinId = 0;
    std::string skinPath;
    std::string pantPath;
    std::string bikiniAPath;
    std::string bikiniBPath;
    std::string skinImagePath;
    std::string abName;
    bool canTry = false;
    int32_t gold = 0;
    int32_t gold_10 = 0;
    bool canVideoUnlock = true;
    int32_t AddEnergy = 0;
    SkinEditorType editorType = static_cast<SkinEditorType>(0);
    bool isColor = false;
    float defaultvalue = 0;
    engine::Color defaultColor{0, 0, 0, 0};
    engine::Vector3 editorPosition{};
    engine::Vector3 editorRotation{};
    std::string danceClipPath;
    std::string audioClipPath;
};

/// The catalogue: one item list per kind, in shop order. Items are shared, never copied.
struct SkinData_SO : ISkinCatalogue {
    using List = std::vector<std::shared_ptr<SkinDataItem>>;
    List hairs, clothes, shoes, background, accessory, headEditors, bodyEditors, pets, danceAnims,
        foods, animations;

    /// The list that holds items of `kind`.
    List& ListOf(SkinTypeEnum kind);
    const List& ListOf(SkinTypeEnum kind) const;
    std::vector<int> IdsOf(SkinTypeEnum kind) const override;

    /// Reads a catalogue from JSON: {"hairs": [{"skinId": 0, "name": "..."}...], ...}.
    /// Returns nullptr when the text is no JSON object. A list that is no array reads
    /// as empty, an item that is no object or has no integer skinId is left out, and a
    /// field of the wrong type keeps a new item's value; each such problem is added to
    /// `errors` as "<source>: <path>: <what>" ("hairs[2].gold: expected an integer ...").
    static std::shared_ptr<SkinData_SO> FromJson(const std::string& text, const std::string& source,
                                                 std::vector<std::string>* errors);
    /// The shipped catalogue's name in the built-in resources.
    static constexpr const char* kBuiltInName = "catalogue/skin_data";
    /// The shipped catalogue, with an error log line per problem (an empty catalogue
    /// when it is missing or no JSON object).
    static std::shared_ptr<SkinData_SO> LoadBuiltIn();
};
