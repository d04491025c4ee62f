#include "economy/catalogue/skin_types.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/json_member.h"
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
    for (const auto& [kind, member, key] : kLists) {
        for (const engine::JsonAt& j : root[key].Elements()) {
            if (!j.IsObject()) continue;
            // Every look-up is by id: an item without one cannot be reached.
            auto id = j["skinId"].Need<int32_t>();
            if (!id) continue;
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

std::vector<int> SkinData_SO::IdsOf(SkinTypeEnum kind) const {
    std::vector<int> ids;
    for (const auto& item : ListOf(kind))
        if (item) ids.push_back(item->skinId);
    return ids;
}
