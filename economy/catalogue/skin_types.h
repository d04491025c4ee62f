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

/// The catalogue: one item list per kind, in shop order, and one map per list from
/// id to item (built by InitData). Items are shared, never copied.
struct SkinData_SO : ISkinCatalogue {
    using Item = std::shared_ptr<SkinDataItem>;
    using List = std::vector<Item>;
    using Dic = std::map<int32_t, Item>;
    List hairs, clothes, shoes, background, accessory, headEditors, bodyEditors, pets, danceAnims,
        foods, animations;
    Dic hairDic, clothesDic, shoesDic, backgroundDic, accessoryDic, headEditorDic, bodyEditorDic,
        petDic, danceAnimDic, foodDic, animationDic;

    /// Makes the eleven maps and fills each from its list, hairs first. A second item
    /// with an id its list already holds is not taken: it is reported (kind, id and
    /// place) in the returned list, one error line each, and logged.
    std::vector<std::string> InitData();
    /// Adds every item of `list` to `map` under its id, in list order; the duplicates'
    /// errors go to `errors`.
    static void DecodeList(const List& list, Dic& map, std::vector<std::string>* errors = nullptr);

    /// The list of a kind; nullptr for a value outside the enumeration.
    const List* getDatasByType(SkinTypeEnum kind) const;
    /// The item of `kind` with `skinId`, or nullptr (also outside the enumeration).
    Item GetDataItem(SkinTypeEnum kind, int32_t skinId) const;
    Item getHairBySkinId(int32_t id) const { return Find(hairDic, id); }
    Item getClothesBySkinId(int32_t id) const { return Find(clothesDic, id); }
    Item getShoesBySkinId(int32_t id) const { return Find(shoesDic, id); }
    Item getBackgroundBySkinId(int32_t id) const { return Find(backgroundDic, id); }
    Item getAccessoryBySkinId(int32_t id) const { return Find(accessoryDic, id); }
    Item getHeadEditorBySkinId(int32_t id) const { return Find(headEditorDic, id); }
    Item getBodyEditorBySkinId(int32_t id) const { return Find(bodyEditorDic, id); }
    Item getPetBySkinId(int32_t id) const { return Find(petDic, id); }
    Item getDanceAnimBySkinId(int32_t id) const { return Find(danceAnimDic, id); }
    Item getFoodBySkinId(int32_t id) const { return Find(foodDic, id); }
    Item getAnimationBySkinId(int32_t id) const { return Find(animationDic, id); }

    /// The list that holds items of `kind` (hairs for a value outside the enumeration).
    List& ListOf(SkinTypeEnum kind);
    const List& ListOf(SkinTypeEnum kind) const;
    std::vector<int> IdsOf(SkinTypeEnum kind) const override;
    /// A deep copy: the copy owns copies of the items, and has no maps until InitData.
    std::shared_ptr<SkinData_SO> Copy() const;

    /// Reads a catalogue from JSON: {"hairs": [{"skinId": 0, "name": "..."}...], ...}.
    /// Returns nullptr when the text is no JSON object. A list that is no array reads
    /// as empty, an item that is no object or has no integer skinId is left out, as is
    /// an item whose id its list already holds, and a field of the wrong type keeps a
    /// new item's value; each such problem is added to `errors` as
    /// "<source>: <path>: <what>" ("hairs[2].gold: expected an integer ...",
    /// "hairs[4].skinId: duplicate id 3 of kind Hair").
    static std::shared_ptr<SkinData_SO> FromJson(const std::string& text, const std::string& source,
                                                 std::vector<std::string>* errors);
    /// The shipped catalogue's name in the built-in resources.
    static constexpr const char* kBuiltInName = "catalogue/skin_data";
    /// The shipped catalogue, with an error log line per problem (an empty catalogue
    /// when it is missing or no JSON object).
    static std::shared_ptr<SkinData_SO> LoadBuiltIn();
    /// The shipped catalogue as LoadBuiltIn reads it, read once per runtime and the
    /// same object for every reader after: the start-up migration filters against it
    /// and the skin manager copies it. Nobody changes it (the manager indexes and
    /// hands out its own copy), so one read serves them all.
    static std::shared_ptr<const SkinData_SO> BuiltIn();

  private:
    static Item Find(const Dic& map, int32_t id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : it->second;
    }
};
