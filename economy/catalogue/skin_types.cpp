#include "economy/catalogue/skin_types.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/json_vector.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

SkinData_SO::List& SkinData_SO::ListOf(SkinTypeEnum kind) {
    return const_cast<List&>(static_cast<const SkinData_SO*>(this)->ListOf(kind));
}

namespace {
// Each kind's list: its member and its name in the catalogue's JSON.
struct KindList {
    SkinTypeEnum kind;
    SkinData_SO::List SkinData_SO::*list;
    SkinData_SO::Dic SkinData_SO::*dic;
    const char* json;
};
constexpr KindList kLists[] = {
    {SkinTypeEnum::Hair, &SkinData_SO::hairs, &SkinData_SO::hairDic, "hairs"},
    {SkinTypeEnum::Clothes, &SkinData_SO::clothes, &SkinData_SO::clothesDic, "clothes"},
    {SkinTypeEnum::Shoes, &SkinData_SO::shoes, &SkinData_SO::shoesDic, "shoes"},
    {SkinTypeEnum::BackgroundNew, &SkinData_SO::background, &SkinData_SO::backgroundDic,
     "background"},
    {SkinTypeEnum::Accessory, &SkinData_SO::accessory, &SkinData_SO::accessoryDic, "accessory"},
    {SkinTypeEnum::HeadEditor, &SkinData_SO::headEditors, &SkinData_SO::headEditorDic,
     "headEditors"},
    {SkinTypeEnum::BodyEditor, &SkinData_SO::bodyEditors, &SkinData_SO::bodyEditorDic,
     "bodyEditors"},
    {SkinTypeEnum::Pet, &SkinData_SO::pets, &SkinData_SO::petDic, "pets"},
    {SkinTypeEnum::DanceAnim, &SkinData_SO::danceAnims, &SkinData_SO::danceAnimDic, "danceAnims"},
    {SkinTypeEnum::Food, &SkinData_SO::foods, &SkinData_SO::foodDic, "foods"},
    {SkinTypeEnum::Animation, &SkinData_SO::animations, &SkinData_SO::animationDic, "animations"},
};
}  // namespace

const SkinData_SO::List& SkinData_SO::ListOf(SkinTypeEnum kind) const {
    for (const auto& l : kLists)
        if (l.kind == kind) return this->*l.list;
    return hairs;
}

std::shared_ptr<SkinData_SO> SkinData_SO::FromJson(const std::string& text,
                                                   const std::string& source,
                                                   std::vector<std::string>* errors) {
    engine::JsonErrors found(source);
    auto finish = [&](std::shared_ptr<SkinData_SO> so) {
        if (errors) errors->insert(errors->end(), found.list().begin(), found.list().end());
        return so;
    };
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        found.Add("", "not a JSON object");
        return finish(nullptr);
    }
    const engine::JsonAt root(doc, found);
    auto so = std::make_shared<SkinData_SO>();
    for (const auto& [kind, member, dic, key] : kLists) {
        std::set<int32_t> seen;
        for (const engine::JsonAt& j : root[key].Elements()) {
            if (!j.IsObject()) continue;
            // Every look-up is by id: an item without one cannot be reached.
            auto id = j["skinId"].Need<int32_t>();
            if (!id) continue;
            // Two items with one id would make the second unreachable and every stored
            // choice of it ambiguous.
            if (!seen.insert(*id).second) {
                j["skinId"].Error("duplicate id " + std::to_string(*id) + " of kind " +
                                  engine::EnumName(kind));
                continue;
            }
            auto item = std::make_shared<SkinDataItem>();
            item->TypeEnum = kind;
            item->skinId = *id;
            // Each field falls back to a new item's value.
            item->name = j["name"].Or(item->name);
            item->skinPath = j["skinPath"].Or(item->skinPath);
            item->pantPath = j["pantPath"].Or(item->pantPath);
            item->bikiniAPath = j["bikiniAPath"].Or(item->bikiniAPath);
            item->bikiniBPath = j["bikiniBPath"].Or(item->bikiniBPath);
            item->skinImagePath = j["skinImagePath"].Or(item->skinImagePath);
            item->abName = j["abName"].Or(item->abName);
            item->gold = j["gold"].Or(item->gold);
            item->gold_10 = j["gold_10"].Or(item->gold_10);
            item->canVideoUnlock = j["canVideoUnlock"].Or(item->canVideoUnlock);
            item->AddEnergy = j["AddEnergy"].Or(item->AddEnergy);
            item->editorType = static_cast<SkinEditorType>(
                j["editorType"].Or(static_cast<int32_t>(item->editorType)));
            item->isColor = j["isColor"].Or(item->isColor);
            item->AnimationType = static_cast<::AnimationType>(
                j["AnimationType"].Or(static_cast<int32_t>(item->AnimationType)));
            item->defaultvalue = j["defaultvalue"].Or(item->defaultvalue);
            // A camera pose that is no list at all gets the one line of a wrong count.
            constexpr auto kOneLine = engine::NonListReport::AsCountOnly;
            if (auto v = engine::ReadVector3(j["editorPosition"], kOneLine))
                item->editorPosition = *v;
            if (auto v = engine::ReadVector3(j["editorRotation"], kOneLine))
                item->editorRotation = *v;
            item->danceClipPath = j["danceClipPath"].Or(item->danceClipPath);
            item->audioClipPath = j["audioClipPath"].Or(item->audioClipPath);
            ((*so).*member).push_back(item);
        }
    }
    return finish(so);
}

std::shared_ptr<SkinData_SO> SkinData_SO::LoadBuiltIn() {
    auto* text = engine::Runtime::Current().resources().LoadText(kBuiltInName);
    if (!text) {
        engine::Log::Error(std::string("the catalogue \"") + kBuiltInName + "\" is missing");
        return std::make_shared<SkinData_SO>();
    }
    std::vector<std::string> errors;
    auto so = FromJson(text->text, kBuiltInName, &errors);
    for (const auto& e : errors) engine::Log::Error(e);
    return so ? so : std::make_shared<SkinData_SO>();
}

std::shared_ptr<const SkinData_SO> SkinData_SO::BuiltIn() {
    static engine::PerRuntime<std::shared_ptr<const SkinData_SO>> shipped;
    if (!*shipped) *shipped = LoadBuiltIn();
    return *shipped;
}

std::vector<int> SkinData_SO::IdsOf(SkinTypeEnum kind) const {
    std::vector<int> ids;
    for (const auto& item : ListOf(kind))
        if (item) ids.push_back(item->skinId);
    return ids;
}

void SkinData_SO::DecodeList(const List& list, Dic& map, std::vector<std::string>* errors) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Item& item = list[i];
        if (!item) continue;
        if (!map.emplace(item->skinId, item).second && errors)
            errors->push_back("skin catalogue: duplicate id " + std::to_string(item->skinId) +
                              " of kind " + engine::EnumName(item->TypeEnum) + " (entry " +
                              std::to_string(i) + " of its list)");
    }
}

std::vector<std::string> SkinData_SO::InitData() {
    std::vector<std::string> errors;
    for (const auto& l : kLists) {
        (this->*l.dic).clear();
        DecodeList(this->*l.list, this->*l.dic, &errors);
    }
    for (const auto& e : errors) engine::Log::Error(e);
    return errors;
}

const SkinData_SO::List* SkinData_SO::getDatasByType(SkinTypeEnum kind) const {
    for (const auto& l : kLists)
        if (l.kind == kind) return &(this->*l.list);
    return nullptr;
}

SkinData_SO::Item SkinData_SO::GetDataItem(SkinTypeEnum kind, int32_t skinId) const {
    switch (kind) {
        case SkinTypeEnum::Hair:
            return getHairBySkinId(skinId);
        case SkinTypeEnum::Clothes:
            return getClothesBySkinId(skinId);
        case SkinTypeEnum::Shoes:
            return getShoesBySkinId(skinId);
        case SkinTypeEnum::BackgroundNew:
            return getBackgroundBySkinId(skinId);
        case SkinTypeEnum::Accessory:
            return getAccessoryBySkinId(skinId);
        case SkinTypeEnum::HeadEditor:
            return getHeadEditorBySkinId(skinId);
        case SkinTypeEnum::BodyEditor:
            return getBodyEditorBySkinId(skinId);
        case SkinTypeEnum::Pet:
            return getPetBySkinId(skinId);
        case SkinTypeEnum::DanceAnim:
            return getDanceAnimBySkinId(skinId);
        case SkinTypeEnum::Food:
            return getFoodBySkinId(skinId);
        case SkinTypeEnum::Animation:
            return getAnimationBySkinId(skinId);
    }
    return nullptr;
}

std::shared_ptr<SkinData_SO> SkinData_SO::Copy() const {
    auto copy = std::make_shared<SkinData_SO>();
    for (const auto& l : kLists)
        for (const auto& item : this->*l.list)
            (copy.get()->*l.list).push_back(item ? std::make_shared<SkinDataItem>(*item) : nullptr);
    return copy;
}
