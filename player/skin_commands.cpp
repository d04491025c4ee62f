// Skins in the player: the catalogue listed, an item chosen as the skin screens
// choose it (through the skin manager), and her dressed look, the background and
// the pet in the status.
#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>

#include "character/pet/pet_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "economy/dressing/skin_controller.h"
#include "economy/skins/skin_manager.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/mesh.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/registry.h"
#include "wallpaper/background/background_manager.h"

namespace {

// The order here is the order in which skins without an argument prints its lists and KindNames
// names them. KindArg searches this table, so a kind left out cannot be listed or worn by its own
// name. A kind added here counts as worn unless IsWorn excludes it.
constexpr SkinTypeEnum kKinds[] = {
    SkinTypeEnum::Hair,          SkinTypeEnum::Clothes,   SkinTypeEnum::Shoes,
    SkinTypeEnum::BackgroundNew, SkinTypeEnum::Accessory, SkinTypeEnum::HeadEditor,
    SkinTypeEnum::BodyEditor,    SkinTypeEnum::Pet,       SkinTypeEnum::DanceAnim,
    SkinTypeEnum::Food,          SkinTypeEnum::Animation};

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A kind by its name, in any case; "background" names BackgroundNew too.
std::optional<SkinTypeEnum> KindArg(const std::string& text) {
    // Both sides are folded, so the typed text and the enumerator's name need to agree only in
    // their letters, not in case.
    const std::string t = Lower(text);
    for (SkinTypeEnum k : kKinds)
        if (Lower(engine::EnumName(k)) == t) return k;
    // The short names are tried after the table, so a full name from kKinds wins if the two ever
    // coincide.
    if (t == "background") return SkinTypeEnum::BackgroundNew;
    if (t == "dance") return SkinTypeEnum::DanceAnim;
    // Nothing is printed here: both callers report the unknown kind themselves and add KindNames()
    // to the message.
    return std::nullopt;
}

// The kinds that are a stored choice (the others are used from the shop).
bool IsWorn(SkinTypeEnum k) {
    // This is a list of exceptions, so a new SkinTypeEnum value counts as worn until it is added.
    // The result decides two things: whether PrintList may mark a current item, and whether wear
    // accepts the kind.
    return k != SkinTypeEnum::HeadEditor && k != SkinTypeEnum::BodyEditor &&
           k != SkinTypeEnum::Food && k != SkinTypeEnum::Animation;
}

std::string KindNames() {
    std::string out;
    // The separator goes before each name but the first, which is recognised by out still being
    // empty; there is no trailing comma to cut off.
    for (SkinTypeEnum k : kKinds) out += (out.empty() ? "" : ", ") + engine::EnumName(k);
    return out;
}

// Finds the controller that holds her dressed parts. The result is null when there is no role,
// when the role has no skin controller, or when its controller is of another type, so callers must
// test it. The pointer is borrowed from the role and must not be deleted.
SkinController* Dresser(PlayerContext& ctx) {
    Role* r = RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
    // The scene search is the fallback for both a missing manager and a manager without a main
    // role.
    if (!r) r = ctx.rt.FindObjectOfType<Role>(true);
    return r ? dynamic_cast<SkinController*>(r->skinController.get()) : nullptr;
}

std::string ColorText(engine::Color c) {
    std::string text("(");
    return text.append(engine::ToText(c.r))
        .append(", ")
        .append(engine::ToText(c.g))
        .append(", ")
        .append(engine::ToText(c.b))
        .append(")");
}

// current means something only when hasChoice is true; for the other kinds the caller still passes
// a number, and it is ignored.
void PrintList(PlayerContext& ctx, SkinTypeEnum kind, const SkinData_SO::List& list, int current,
               bool hasChoice) {
    ctx.out << engine::EnumName(kind) << " (" << list.size() << "):\n";
    for (const auto& item : list) {
        // Empty entries are skipped before their fields are read, though the size in the heading
        // includes them.
        if (!item) continue;
        // The mark and its blank are both two characters wide, so the ids line up: with current 3
        // the lines begin "  * 3" and "    4".
        ctx.out << "  " << (hasChoice && item->skinId == current ? "* " : "  ") << item->skinId
                << " " << item->name;
        if (!item->skinPath.empty()) ctx.out << " model " << item->skinPath;
        if (!item->pantPath.empty()) ctx.out << " skirt " << item->pantPath;
        // The first path decides for the pair; the second is printed only along with it.
        if (!item->bikiniAPath.empty())
            ctx.out << " two-piece " << item->bikiniAPath << " + " << item->bikiniBPath;
        if (!item->danceClipPath.empty())
            ctx.out << " dance " << item->danceClipPath << " music " << item->audioClipPath;
        // A zero price or energy prints nothing. With gold 100 and gold_10 900 the line reads ",
        // 100 gold (900 for ten)".
        if (item->gold) ctx.out << ", " << item->gold << " gold";
        if (item->gold_10) ctx.out << " (" << item->gold_10 << " for ten)";
        if (item->AddEnergy) ctx.out << ", +" << item->AddEnergy << " energy";
        if (!item->canVideoUnlock) ctx.out << ", no video unlock";
        ctx.out << "\n";
    }
}

// Like wear below, the handler returns false after a message on ctx.err and true once its output
// is on ctx.out.
const PlayerCommand kSkins(
    "skins", "skins [KIND]: lists the skin catalogue (one kind, or all); * marks her choice",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        if (args.size() > 1) {
            ctx.err << "norra: skins takes at most one kind\n";
            return false;
        }
        // Instance() is dereferenced a few lines below, so a manager that is not running has to be
        // turned away first.
        if (!SkinManager::IsInit()) {
            ctx.err << "norra: the skin manager is not running\n";
            return false;
        }
        SkinManager& m = *SkinManager::Instance();
        // Starts as the whole table; a named kind replaces it with a single entry, so one loop
        // serves both forms of the command.
        std::vector<SkinTypeEnum> kinds(std::begin(kKinds), std::end(kKinds));
        if (args.size() == 1) {
            auto k = KindArg(args[0]);
            if (!k) {
                ctx.err << "norra: no kind named " << Quoted(args[0]) << " (" << KindNames()
                        << ")\n";
                return false;
            }
            kinds = {*k};
        }
        for (SkinTypeEnum k : kinds) {
            // The list is dereferenced at once, so the catalogue must have one for each kind in
            // kKinds. The current id is asked for every kind, and IsWorn says whether it may be
            // marked.
            PrintList(ctx, k, *m.data().getDatasByType(k), m.GetCurUseSkinId(k), IsWorn(k));
        }
        return true;
    });

// Every check comes before UpdateSkin, so a refused command leaves her choice as it was.
const PlayerCommand kWear(
    "wear", "wear KIND ID: chooses an item as the skin screen does (stored at once)",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        if (args.size() != 2) {
            ctx.err << "norra: wear KIND ID\n";
            return false;
        }
        auto kind = KindArg(args[0]);
        if (!kind) {
            ctx.err << "norra: no kind named " << Quoted(args[0]) << " (" << KindNames() << ")\n";
            return false;
        }
        int id = 0;
        // The full int range is let through, negative ids included, because the catalogue lookup
        // below decides which ids exist.
        if (!WholeArg(ctx, "the item's id", args[1], INT32_MIN, INT32_MAX, &id)) return false;
        if (!SkinManager::IsInit()) {
            ctx.err << "norra: the skin manager is not running\n";
            return false;
        }
        SkinManager& m = *SkinManager::Instance();
        // The lookup comes before the IsWorn test, so an unknown Food id is reported as missing
        // from the catalogue, and a known one as not worn.
        auto item = m.GetDataItem(*kind, id);
        if (!item) {
            ctx.err << "norra: the catalogue has no " << engine::EnumName(*kind) << " with id "
                    << id << "\n";
            return false;
        }
        if (!IsWorn(*kind)) {
            ctx.err << "norra: " << engine::EnumName(*kind) << " items are not worn\n";
            return false;
        }
        // Only a catalogued item of a worn kind gets this far; item was found above and supplies
        // the name for the message.
        m.UpdateSkin(*kind, id);
        ctx.out << "wear: " << engine::EnumName(*kind) << " " << id << " (" << item->name << ")\n";
        return true;
    });

std::string PartText(const engine::Handle<engine::Object>& part) {
    // The tests run from the outside in: no object gives "none", an inactive one "off", one
    // without a skinned renderer or without a mesh "no mesh", and otherwise the mesh's name is
    // shown.
    engine::Object* o = part.get();
    if (!o) return "none";
    if (!o->activeSelf()) return "off";
    auto* r = o->GetComponent<engine::SkinnedMeshRenderer>();
    return r && r->sharedMesh() ? r->sharedMesh()->name : "no mesh";
}

// Lists the blend shapes whose weight is not zero, as "name weight" joined by commas. The result
// is empty when there is no renderer, no mesh or no weight set, and the caller relies on that to
// leave the part out.
std::string Shapes(const engine::Handle<engine::SkinnedMeshRenderer>& h) {
    std::string out;
    if (auto* r = h.get(); r && r->sharedMesh()) {
        const auto& names = r->sharedMesh()->blendShapes;
        for (size_t i = 0; i < names.size(); ++i) {
            // A shape's position in the mesh's name list is also its index for the weight, so the
            // two must be read with the same i.
            float w = r->GetBlendShapeWeight(static_cast<int>(i));
            // The comparison is exact, so even a weight of 0.01 is listed.
            if (w != 0) out += (out.empty() ? "" : ", ") + names[i] + " " + engine::ToText(w);
        }
    }
    return out;
}

// The dressed look, the background and the pet are reported independently; one that is missing
// does not stop the others.
const PlayerStatus kSkinStatus("Skins", [](PlayerContext& ctx) {
    SkinController* c = Dresser(ctx);
    if (!c) {
        ctx.out << "  dressed: no model\n";
    } else {
        // The loop does not stop at the first hit, so with several children the last one not
        // destroyed is named. "none" stays when there is no holder or no such child.
        std::string accessory = "none";
        if (auto* p = c->accessory.get())
            for (auto* child : p->children())
                if (!child->destroyed()) accessory = child->name();
        ctx.out << "  dressed: hair " << PartText(c->hair) << ", dress " << PartText(c->clothes)
                << ", skirt " << PartText(c->pants) << ", two-piece " << PartText(c->bikiniA)
                << " + " << PartText(c->bikiniB) << ", shoes " << PartText(c->shoes)
                << ", accessory " << accessory << "\n";
        std::string shapes;
        // Pointers to the handles keep the loop from copying them. A shape name that several
        // meshes share appears once for each mesh where its weight is set.
        for (auto* h : {&c->skin_face, &c->bodyRenderer, &c->clothesRenderer, &c->pantsRenderer,
                        &c->bikiniARenderer, &c->bikiniBRenderer}) {
            std::string s = Shapes(*h);
            if (!s.empty()) shapes += (shapes.empty() ? "" : ", ") + s;
        }
        ctx.out << "  body shapes: " << (shapes.empty() ? "as made" : shapes) << "\n";
        if (auto& skin = c->roleSkin)
            ctx.out << "  colours: hair " << ColorText(skin->hairColor) << ", body "
                    << ColorText(skin->bodyColor) << ", eyes " << ColorText(skin->eyeColor) << "\n";
    }
    // Prints the stored choice next to the id the background manager shows, so a difference
    // between them can be seen. The stored one is "?" while the skin manager is not running.
    if (BackgroundManager* b = BackgroundManager::Instance()) {
        auto picture = BackgroundManager::PictureOf(b->backgroundRender.get());
        ctx.out << "  background: "
                << (SkinManager::IsInit()
                        ? std::to_string(SkinManager::Instance()->roleSkin->background)
                        : std::string("?"))
                << ", shown " << b->shownId << " (" << (picture ? picture->name : "no picture")
                << (b->isSliding ? ", sliding" : "") << ")\n";
    }
    PetController* pet = ctx.rt.FindObjectOfType<PetController>(true);
    if (pet) {
        // The catalogue supplies only the name. Whether there is a pet at all is read from
        // pet->pet, so a pet whose id is not catalogued prints as "?", not as "none".
        auto item = SkinManager::GetDataItem(SkinTypeEnum::Pet, pet->petId);
        ctx.out << "  pet: " << (pet->pet ? (item ? item->name : "?") : std::string("none"));
        if (pet->pet)
            ctx.out << ", " << engine::EnumName(pet->state) << ", at path distance "
                    << engine::ToText(pet->pathDistance);
        ctx.out << "\n";
    }
});

}  // namespace

// The command and status objects have internal linkage, so other files reach them through this
// function.
void RegisterSkinCommands() {
    PlayerRegistry::AddStatus(kSkinStatus);
    PlayerRegistry::Add(kSkins);
    PlayerRegistry::Add(kWear);
}
