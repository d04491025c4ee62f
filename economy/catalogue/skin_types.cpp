#include "economy/catalogue/skin_types.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

SkinData_SO::List& SkinData_SO::ListOf(SkinTypeEnum kind) {
    return const_cast<List&>(static_cast<const SkinData_SO*>(this)->ListOf(kind));
}

const SkinData_SO::List& SkinData_SO::ListOf(SkinTypeEnum kind) const {
    switch (kind) {
        case SkinTypeEnum::Hair:
            return hairs;
        case SkinTypeEnum::Clothes:
            return clothes;
        case SkinTypeEnum::Shoes:
            return shoes;
        case SkinTypeEnum::BackgroundNew:
            return background;
        case SkinTypeEnum::Accessory:
            return accessory;
        case SkinTypeEnum::HeadEditor:
            return headEditors;
        case SkinTypeEnum::BodyEditor:
            return bodyEditors;
        case SkinTypeEnum::Pet:
            return pets;
        case SkinTypeEnum::DanceAnim:
            return danceAnims;
        case SkinTypeEnum::Food:
            return foods;
        case SkinTypeEnum::Animation:
            return animations;
    }
    return hairs;
}

std::shared_ptr<SkinData_SO> SkinData_SO::FromJson(const std::string& text, std::string* error) {
    using nlohmann::json;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "the catalogue is not a JSON object";
        return nullptr;
    }
    auto so = std::make_shared<SkinData_SO>();
    const std::pair<const char*, SkinTypeEnum> lists[] = {
        {"hairs", SkinTypeEnum::Hair},
        {"clothes", SkinTypeEnum::Clothes},
        {"shoes", SkinTypeEnum::Shoes},
        {"background", SkinTypeEnum::BackgroundNew},
        {"accessory", SkinTypeEnum::Accessory},
        {"headEditors", SkinTypeEnum::HeadEditor},
        {"bodyEditors", SkinTypeEnum::BodyEditor},
        {"pets", SkinTypeEnum::Pet},
        {"danceAnims", SkinTypeEnum::DanceAnim},
        {"foods", SkinTypeEnum::Food},
        {"animations", SkinTypeEnum::Animation}};
    for (auto& [key, kind] : lists) {
        if (!doc.contains(key)) continue;
        const json& arr = doc[key];
        if (!arr.is_array()) {
            if (error) *error = std::string("catalogue list \"") + key + "\" is not an array";
            return nullptr;
        }
        for (const json& j : arr) {
            if (!j.is_object() || !j.contains("skinId") || !j["skinId"].is_number_integer()) {
                if (error) *error = std::string("an item of \"") + key + "\" has no integer skinId";
                return nullptr;
            }
            auto item = std::make_shared<SkinDataItem>();
            item->TypeEnum = kind;
            item->skinId = j["skinId"].get<int32_t>();
            item->name = j.value("name", "");
            item->skinPath = j.value("skinPath", "");
            item->pantPath = j.value("pantPath", "");
            item->bikiniAPath = j.value("bikiniAPath", "");
            item->bikiniBPath = j.value("bikiniBPath", "");
            item->skinImagePath = j.value("skinImagePath", "");
            item->abName = j.value("abName", "");
            item->gold = j.value("gold", 0);
            item->gold_10 = j.value("gold_10", 0);
            item->canVideoUnlock = j.value("canVideoUnlock", true);
            item->AddEnergy = j.value("AddEnergy", 0);
            item->editorType = static_cast<SkinEditorType>(j.value("editorType", 0));
            item->isColor = j.value("isColor", false);
            item->AnimationType = static_cast<::AnimationType>(j.value("AnimationType", 0));
            item->danceClipPath = j.value("danceClipPath", "");
            item->audioClipPath = j.value("audioClipPath", "");
            so->ListOf(kind).push_back(item);
        }
    }
    return so;
}

std::shared_ptr<SkinData_SO> SkinData_SO::LoadBuiltIn() {
    auto* text = engine::Runtime::Current().resources().LoadText("catalogue/skin_data");
    std::string error = "the catalogue \"catalogue/skin_data\" is missing";
    if (text)
        if (auto so = FromJson(text->text, &error)) return so;
    engine::Log::Error(error);
    return std::make_shared<SkinData_SO>();
}

std::vector<int> SkinData_SO::IdsOf(SkinTypeEnum kind) const {
    std::vector<int> ids;
    for (const auto& item : ListOf(kind))
        if (item) ids.push_back(item->skinId);
    return ids;
}
