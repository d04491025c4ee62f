/*
 * Turns catalogue JSON into lists of items, one list per kind, and answers look-ups on them. One
 * table ties each kind to its list, its map and its JSON key, and both readers and the loops over
 * all kinds run from it. FromJson first tries a strict cursor reader and, if that gives up, parses
 * a document and reads it leniently, collecting errors. Neither reader fills the maps: InitData
 * builds them from the lists, so look-ups by id find nothing before it has run, while ListOf and
 * IdsOf work straight away.
 */
#include "economy/catalogue/skin_types.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/json_vector.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/plain_json.h"
#include "platform/engine/core/runtime.h"

// The const overload does the search, so both share one fallback; the cast only gives back the
// write access this non-const object already had.
SkinData_SO::List& SkinData_SO::ListOf(SkinTypeEnum kind) {
    return const_cast<List&>(static_cast<const SkinData_SO*>(this)->ListOf(kind));
}

namespace {
// Each kind's list: its member and its name in the catalogue's JSON.
struct KindList {
    // Both readers write this into an item's TypeEnum, since the items in the JSON carry no kind
    // themselves.
    SkinTypeEnum kind;
    SkinData_SO::List SkinData_SO::*list;
    // The map InitData refills from `list`. Both hold the same shared items, so a change to an
    // item shows through either.
    SkinData_SO::Dic SkinData_SO::*dic;
    const char* json;
};
// A row's index is also its bit number in PlainCatalogueReader::Read, so the rows must not
// outnumber the bits of an unsigned. A new kind needs a row here and a case in GetDataItem.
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

// The shipped catalogue as it is written: an object of the kinds' lists, each item an
// object of the known fields with values of their own types, plain strings (no
// escapes, no bytes outside printable ASCII), no repeated key or id. The reader fills
// the items as it reads, without a document; anything else makes it give up, and the
// full reader, which tells every problem, reads the text instead. Whatever it takes,
// the full reader would take the same way, without an error.
class PlainCatalogueReader : engine::PlainJsonCursor {
  public:
    // Keeps a reference to `so`, which must outlive the reader and should start empty, because
    // items are appended to its lists.
    PlainCatalogueReader(const std::string& text, SkinData_SO& so)
        : PlainJsonCursor(text), so_(so) {}

    // True means the whole text was taken. On false `so_` may hold part of the catalogue and has
    // to be dropped. An empty object passes and leaves the lists empty.
    bool Read() {
        if (!Take('{')) return false;
        if (!Take('}')) {
            unsigned seenLists = 0;
            // After a comma the loop demands another key, so a trailing comma, as in {"hairs":
            // [],}, ends in false.
            do {
                std::string_view key;
                if (!String(key) || !Take(':')) return false;
                const KindList* list = nullptr;
                for (const KindList& l : kLists)
                    if (key == l.json) list = &l;
                // An unknown key stops this reader, whereas FromJson's document pass looks up just
                // the keys in the table and so passes over an extra one.
                if (!list) return false;
                // The row index becomes a bit: "shoes" is row 2, so its bit is 4.
                const unsigned bit = 1u << (list - kLists);
                // Reading "hairs" twice would append the second list to the first, while a parsed
                // document holds one value per key.
                if (seenLists & bit) return false;
                seenLists |= bit;
                if (!List(*list)) return false;
            } while (Take(','));
            if (!Take('}')) return false;
        }
        return AtEnd();
    }

  private:
    // Each value doubles as a bit number in Item's `seen`: the 20 fields, 0 to 19, fit its 32
    // bits.
    enum class Field {
        SkinId,
        Name,
        SkinPath,
        PantPath,
        BikiniAPath,
        BikiniBPath,
        SkinImagePath,
        AbName,
        Gold,
        Gold10,
        CanVideoUnlock,
        AddEnergy,
        EditorType,
        IsColor,
        AnimationType,
        DefaultValue,
        EditorPosition,
        EditorRotation,
        DanceClipPath,
        AudioClipPath,
    };
    struct FieldName {
        std::string_view name;
        Field field;
    };
    // The names must match the keys FromJson asks for, letter case included ("AddEnergy",
    // "defaultvalue"). A field known only here would be filled or lost depending on which reader
    // took the text.
    static constexpr FieldName kFields[] = {
        {"skinId", Field::SkinId},
        {"name", Field::Name},
        {"skinPath", Field::SkinPath},
        {"pantPath", Field::PantPath},
        {"bikiniAPath", Field::BikiniAPath},
        {"bikiniBPath", Field::BikiniBPath},
        {"skinImagePath", Field::SkinImagePath},
        {"abName", Field::AbName},
        {"gold", Field::Gold},
        {"gold_10", Field::Gold10},
        {"canVideoUnlock", Field::CanVideoUnlock},
        {"AddEnergy", Field::AddEnergy},
        {"editorType", Field::EditorType},
        {"isColor", Field::IsColor},
        {"AnimationType", Field::AnimationType},
        {"defaultvalue", Field::DefaultValue},
        {"editorPosition", Field::EditorPosition},
        {"editorRotation", Field::EditorRotation},
        {"danceClipPath", Field::DanceClipPath},
        {"audioClipPath", Field::AudioClipPath},
    };

    // Copies the view into the item's own string, so the item does not depend on the JSON text
    // afterwards.
    bool Text(std::string& out) {
        std::string_view v;
        if (!String(v)) return false;
        out.assign(v);
        return true;
    }
    // The range is tested on the 64-bit value before narrowing: 2147483648 is refused instead of
    // turning into a negative number.
    bool Int(int32_t& out) {
        bool whole;
        std::int64_t i;
        double d;
        if (!Number(whole, i, d) || !whole || i < std::numeric_limits<int32_t>::min() ||
            i > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    bool Float(float& out) {
        bool whole;
        std::int64_t i;
        double d;
        // The negated <= also refuses NaN, for which the comparison is false, along with values
        // too large for a float, such as 1e39.
        if (!Number(whole, i, d) || !(std::fabs(d) <= std::numeric_limits<float>::max()))
            return false;
        out = static_cast<float>(d);
        return true;
    }
    // Takes exactly three numbers. A failure midway may leave x or y written, which does not
    // matter because the item is dropped with the whole attempt.
    bool Vector(engine::Vector3& out) {
        if (!Take('[') || !Float(out.x) || !Take(',') || !Float(out.y) || !Take(',') ||
            !Float(out.z))
            return false;
        return Take(']');
    }

    bool List(const KindList& list) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        std::set<int32_t> ids;
        do {
            auto item = std::make_shared<SkinDataItem>();
            item->TypeEnum = list.kind;
            // Item runs first, so skinId is set by the time it goes into `ids`. A repeated id ends
            // the attempt, and FromJson's document pass then reports it.
            if (!Item(*item) || !ids.insert(item->skinId).second) return false;
            (so_.*list.list).push_back(std::move(item));
        } while (Take(','));
        return Take(']');
    }

    // Fields the object leaves out keep the defaults of a new SkinDataItem. So do canTry and
    // defaultColor, which have no key in either reader.
    bool Item(SkinDataItem& item) {
        if (!Take('{')) return false;
        uint32_t seen = 0;
        if (!Take('}')) {
            do {
                std::string_view key;
                if (!String(key) || !Take(':')) return false;
                const FieldName* f = nullptr;
                for (const FieldName& n : kFields)
                    if (n.name == key) f = &n;
                if (!f) return false;
                // "gold" is field 8, so its bit is 256; a second "gold" in the same object finds
                // the bit set and ends the attempt.
                const uint32_t bit = 1u << static_cast<int>(f->field);
                if (seen & bit) return false;
                seen |= bit;
                if (!Value(f->field, item)) return false;
            } while (Take(','));
            if (!Take('}')) return false;
        }
        // Every look-up is by id: the full reader leaves out an item without one.
        return (seen & 1u << static_cast<int>(Field::SkinId)) != 0;
    }

    // The type must fit the field: "gold": "5" fails in Int, and that failure travels up through
    // Item and List to Read.
    bool Value(Field field, SkinDataItem& item) {
        int32_t n = 0;
        switch (field) {
            case Field::SkinId:
                return Int(item.skinId);
            case Field::Name:
                return Text(item.name);
            case Field::SkinPath:
                return Text(item.skinPath);
            case Field::PantPath:
                return Text(item.pantPath);
            case Field::BikiniAPath:
                return Text(item.bikiniAPath);
            case Field::BikiniBPath:
                return Text(item.bikiniBPath);
            case Field::SkinImagePath:
                return Text(item.skinImagePath);
            case Field::AbName:
                return Text(item.abName);
            case Field::Gold:
                return Int(item.gold);
            case Field::Gold10:
                return Int(item.gold_10);
            case Field::CanVideoUnlock:
                return Bool(item.canVideoUnlock);
            case Field::AddEnergy:
                return Int(item.AddEnergy);
            case Field::EditorType:
                if (!Int(n)) return false;
                // The enum's underlying type is int32_t, so whatever Int accepts can be stored,
                // including 0 and other numbers without a name in SkinEditorType.
                item.editorType = static_cast<SkinEditorType>(n);
                return true;
            case Field::IsColor:
                return Bool(item.isColor);
            case Field::AnimationType:
                if (!Int(n)) return false;
                item.AnimationType = static_cast<::AnimationType>(n);
                return true;
            case Field::DefaultValue:
                return Float(item.defaultvalue);
            case Field::EditorPosition:
                return Vector(item.editorPosition);
            case Field::EditorRotation:
                return Vector(item.editorRotation);
            case Field::DanceClipPath:
                return Text(item.danceClipPath);
            case Field::AudioClipPath:
                return Text(item.audioClipPath);
        }
        return false;
    }

    SkinData_SO& so_;
};
}  // namespace

const SkinData_SO::List& SkinData_SO::ListOf(SkinTypeEnum kind) const {
    for (const auto& l : kLists)
        if (l.kind == kind) return this->*l.list;
    return hairs;
}

// For {"hairs": [{"skinId": 3, "gold": "x"}]} the plain reader gives up at gold. The document pass
// then keeps item 3 with gold 0 and records an error for hairs[0].gold.
std::shared_ptr<SkinData_SO> SkinData_SO::FromJson(const std::string& text,
                                                   const std::string& source,
                                                   std::vector<std::string>* errors) {
    {
        // This catalogue lives only in this block: if the attempt fails, its half-filled lists go
        // with it and the document pass starts from a fresh one.
        auto so = std::make_shared<SkinData_SO>();
        if (PlainCatalogueReader(text, *so).Read()) return so;
    }
    engine::JsonErrors found(source);
    // Used by both exits below, so errors reach the caller even when the result is null. They are
    // added after whatever `errors` already holds.
    auto finish = [&](std::shared_ptr<SkinData_SO> so) {
        if (errors) errors->insert(errors->end(), found.list().begin(), found.list().end());
        return so;
    };
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // turns into one error and a null result.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        found.Add("", "not a JSON object");
        return finish(nullptr);
    }
    const engine::JsonAt root(doc, found);
    auto so = std::make_shared<SkinData_SO>();
    // Kinds are read in table order, whatever their order in the text.
    for (const auto& [kind, member, dic, key] : kLists) {
        // A new set for each kind: id 3 may stand once among the hairs and once among the shoes.
        std::set<int32_t> seen;
        for (const engine::JsonAt& j : root[key].Elements()) {
            if (!j.IsObject()) continue;
            // Every look-up is by id: an item without one cannot be reached.
            auto id = j["skinId"].Need<int32_t>();
            // Tests whether there is an id, not its value: 0 is a valid id.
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
            // The default goes through int32_t and back, so a missing editorType stays 0, which is
            // none of the named values.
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

// Never returns null, which BuiltIn relies on. The maps are still empty in the result.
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
    // Null means not read yet in this runtime. A missing catalogue is stored as an empty one, so
    // it is neither loaded nor logged again.
    if (!*shipped) *shipped = LoadBuiltIn();
    return *shipped;
}

// Ids come in list order, without null entries. A kind outside the enumeration gives the hairs'
// ids, through ListOf's fallback.
std::vector<int> SkinData_SO::IdsOf(SkinTypeEnum kind) const {
    std::vector<int> ids;
    for (const auto& item : ListOf(kind))
        if (item) ids.push_back(item->skinId);
    return ids;
}

// Does not clear `map`, so ids already in it count as duplicates too.
void SkinData_SO::DecodeList(const List& list, Dic& map, std::vector<std::string>* errors) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Item& item = list[i];
        if (!item) continue;
        // emplace leaves an existing entry alone, so the first item keeps the id. It runs before
        // `errors` is tested, so the map is filled without an error list as well. For ids 3, 5, 3
        // the message names entry 2, counted from 0 with null entries included.
        if (!map.emplace(item->skinId, item).second && errors)
            errors->push_back("skin catalogue: duplicate id " + std::to_string(item->skinId) +
                              " of kind " + engine::EnumName(item->TypeEnum) + " (entry " +
                              std::to_string(i) + " of its list)");
    }
}

// Clearing each map first lets this run again after the lists have changed; otherwise every old
// item would be reported as a duplicate of itself.
std::vector<std::string> SkinData_SO::InitData() {
    std::vector<std::string> errors;
    for (const auto& l : kLists) {
        (this->*l.dic).clear();
        DecodeList(this->*l.list, this->*l.dic, &errors);
    }
    for (const auto& e : errors) engine::Log::Error(e);
    return errors;
}

// Unlike ListOf, this lets the caller tell an unknown kind from an empty list.
const SkinData_SO::List* SkinData_SO::getDatasByType(SkinTypeEnum kind) const {
    for (const auto& l : kLists)
        if (l.kind == kind) return &(this->*l.list);
    return nullptr;
}

// Searches the maps, not the lists: an item added to a list is not found until InitData runs
// again.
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

// Null entries are copied as null, so every item keeps its position in its list.
std::shared_ptr<SkinData_SO> SkinData_SO::Copy() const {
    auto copy = std::make_shared<SkinData_SO>();
    for (const auto& l : kLists)
        for (const auto& item : this->*l.list)
            (copy.get()->*l.list).push_back(item ? std::make_shared<SkinDataItem>(*item) : nullptr);
    return copy;
}
