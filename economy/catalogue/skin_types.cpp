#include "economy/catalogue/skin_types.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

SkinData_SO::List& SkinData_SO::ListOf(SkinTypeEnum kind) {
    return const_cast<List&>(static_cast<const SkinData_SO*>(this)->ListOf(kind));
}

namespace {
// Each kind's list: its member and its name in the catalogue's JSON.
struct KindList {
    SkinTypeEnum kind;
    SkinData_SO::List SkinData_SO::*list;
    const char* json;
};
constexpr KindList kLists[] = {
    {SkinTypeEnum::Hair, &SkinData_SO::hairs, "hairs"},
    {SkinTypeEnum::Clothes, &SkinData_SO::clothes, "clothes"},
    {SkinTypeEnum::Shoes, &SkinData_SO::shoes, "shoes"},
    {SkinTypeEnum::BackgroundNew, &SkinData_SO::background, "background"},
    {SkinTypeEnum::Accessory, &SkinData_SO::accessory, "accessory"},
    {SkinTypeEnum::HeadEditor, &SkinData_SO::headEditors, "headEditors"},
    {SkinTypeEnum::BodyEditor, &SkinData_SO::bodyEditors, "bodyEditors"},
    {SkinTypeEnum::Pet, &SkinData_SO::pets, "pets"},
    {SkinTypeEnum::DanceAnim, &SkinData_SO::danceAnims, "danceAnims"},
    {SkinTypeEnum::Food, &SkinData_SO::foods, "foods"},
    {SkinTypeEnum::Animation, &SkinData_SO::animations, "animations"},
};
}  // namespace

const SkinData_SO::List& SkinData_SO::ListOf(SkinTypeEnum kind) const {
    for (const auto& l : kLists)
        if (l.kind == kind) return this->*l.list;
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
    for (const auto& [kind, member, key] : kLists) {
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
            ((*so).*member).push_back(item);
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
