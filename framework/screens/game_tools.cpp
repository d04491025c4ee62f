/*
 * Gathers helpers for sprites, time, versions, file copying, pointer events and building UI
 * objects, along with object extensions and the start panel's click handling. Helpers that need
 * the running app ask Rt() for it and give null, zero or an unshifted time when there is none. The
 * UI builders stack: GetNewRectTransform makes and places the object, and the image, text and
 * button builders add components to it. The lasting state here is the graveyard, the list of
 * hidden objects that MyDestory destroys in batches.
 */
#include "framework/screens/game_tools.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"

namespace pellark {

namespace {
// Pads to two digits for values from zero up: 7 gives "07", 12 stays "12", and longer numbers are
// not cut.
std::string Two(long long v) {
    std::string text(v < 10 ? "0" : "");
    return text.append(std::to_string(v));
}

// Drops the dots and reads what is left as one number, so "1.2.3" gives 123. Zero is the answer
// for text that cannot be read: no digits, too many, or any other character.
long long DigitsOf(const std::string& version) {
    std::string digits;
    for (char c : version)
        if (c != '.') digits += c;
    // Any 18-digit number fits in a long long, so the loop below cannot overflow.
    if (digits.empty() || digits.size() > 18) return 0;
    long long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string DynamicTypeName(const engine::Component& c) {
    int status = 0;
    // typeid on a reference to a polymorphic object names its actual class, not the Component
    // base.
    const char* raw = typeid(c).name();
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    // The name is copied before the buffer, which the caller owns, is freed. When demangling fails
    // the raw name is used, and freeing a null pointer does nothing.
    std::string name = status == 0 && demangled ? demangled : raw;
    std::free(demangled);
    return name;
}

// Lets callers test a pointer instead of asking for a current runtime that may not be there.
engine::Runtime* Rt() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current() : nullptr;
}
}  // namespace

bool GameTools::TryGetResourcesImage(const std::string& path,
                                     std::shared_ptr<engine::SpriteAsset>& sprite) {
    auto found = GetResourcesImage(path);
    // On failure `sprite` is left untouched, so a default the caller put there survives.
    if (!found) return false;
    sprite = std::move(found);
    return true;
}

std::shared_ptr<engine::SpriteAsset> GameTools::GetResourcesImage(const std::string& path) {
    engine::Runtime* rt = Rt();
    if (!rt) return nullptr;
    // The cast gives null for an asset of another type, so callers see it just like a sprite that
    // was not found.
    return std::dynamic_pointer_cast<engine::SpriteAsset>(rt->resources().Load(path));
}

// Below an hour the form is minutes and seconds, from 3600 on hours come first: 75 gives "01:15",
// 3661 gives "01:01:01" and 36000 gives "10:00:00".
std::string GameTools::ConvertSecondsToMinute(int seconds) {
    const long long s = seconds;
    const long long h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    if (s < 3600) return Two(m) + ":" + Two(sec);
    // Below ten hours (35999 s and less) the hours have a leading zero.
    std::string hours(s <= 35999 ? "0" : "");
    hours.append(std::to_string(h));
    return hours + ":" + Two(m) + ":" + Two(sec);
}

long long GameTools::GetNowTimeStampMillis() {
    engine::Runtime* rt = Rt();
    if (!rt) return 0;
    return rt->clock().UtcNow().ms() - engine::DateTime::Epoch1970().ms();
}

// Halves round away from zero: 1499 ms gives 1, 1500 gives 2 and -1500 gives -2. The result can
// therefore be up to half a second ahead of the clock.
long long GameTools::GetNowTimeStamp() {
    const long long ms = GetNowTimeStampMillis();
    // To the nearest second.
    return ms >= 0 ? (ms + 500) / 1000 : -((-ms + 500) / 1000);
}

void GameTools::MyDebug(const engine::Component& behaviour, const std::string& content) {
    engine::Log::Info(behaviour.gameObject().name() + "-----" + DynamicTypeName(behaviour) +
                      "-----" + content);
}

// Takes whole seconds since 1970 in UTC and returns local time. Without a runtime there is no
// offset to ask for, and the result stays in UTC.
engine::DateTime GameTools::ConvertTimeStampToDateTime(long long timeStamp) {
    engine::Runtime* rt = Rt();
    const engine::DateTime utc =
        engine::DateTime::Epoch1970().AddSeconds(static_cast<double>(timeStamp));
    // The offset of the moment itself: a winter stamp read in summer keeps its hour.
    return rt ? utc.AddMs(rt->clock().UtcOffsetMsAt(utc)) : utc;
}

// Returns 0 for equal, 1 when the first is lower, 2 when it is higher and 3 when either reads as
// zero. "1.2.0" against "1.2.1" compares 120 with 121 and gives 1.
int GameTools::CompareVersion(const std::string& version1, const std::string& version2) {
    const long long a = DigitsOf(version1), b = DigitsOf(version2);
    if (a == 0 || b == 0) return 3;
    if (a == b) return 0;
    return a < b ? 1 : 2;
}

// Works in two passes, folders first and files second, so that a file's folder is there before the
// file is copied. The flag picks one of two jobs: true replaces only files the target already has,
// false adds only those it lacks. A source that is not a folder ends the call with nothing done.
void GameTools::CopyFile(const std::string& from, const std::string& to, bool isOveride) {
    namespace fs = std::filesystem;
    // File system errors land here instead of being thrown. Each step of the walk sets it anew, so
    // one failed copy does not end the loop, while a failed step does.
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    // Keeps the path below `from`: a file at from/a/b.txt goes to to/a/b.txt.
    auto target = [&](const fs::path& p) { return fs::path(to) / fs::relative(p, from, ec); };
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_directory(ec)) {
            fs::path t = target(p);
            if (!fs::exists(t, ec)) {
                fs::create_directories(t, ec);
                engine::Log::Info("创建" + t.string());
            }
        }
    }
    // The walk above does not visit `from` itself, so the target's root needs its own call when
    // the source has no subfolders.
    fs::create_directories(to, ec);
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (!it->is_regular_file(ec) || p.extension() == ".meta") continue;
        fs::path t = target(p);
        const bool exists = fs::exists(t, ec);
        if (isOveride && exists) {
            fs::copy_file(p, t, fs::copy_options::overwrite_existing, ec);
            engine::Log::Info("覆盖" + t.string());
        } else if (!isOveride && !exists) {
            fs::copy_file(p, t, ec);
            engine::Log::Info("拷贝" + t.string());
        }
    }
}

// Each call appends a new entry, even when the object already has one for this event, so adding
// the same action twice registers it twice.
void GameTools::AddTriggersListener(engine::Object& obj, engine::EventTriggerType eventID,
                                    std::function<void(engine::PointerEventData&)> action) {
    auto* trigger = obj.GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = obj.AddComponent<engine::EventTrigger>();
    engine::EventTrigger::Entry entry;
    entry.eventID = eventID;
    entry.callback.AddListener(std::move(action));
    trigger->triggers.push_back(std::move(entry));
}

void GameTools::RemoveTriggersListener(engine::Object& obj, engine::EventTriggerType eventID) {
    auto* trigger = obj.GetComponent<engine::EventTrigger>();
    if (!trigger) return;
    // Removes every entry for the event, whoever added it. The trigger component stays, even with
    // an empty list.
    std::erase_if(trigger->triggers, [eventID](const auto& e) { return e.eventID == eventID; });
}

void GameTools::AutoSendUIMessage(engine::Object& obj, UIEventType type) {
    switch (type) {
        case UIEventType::PointClick:
            engine::UIInput::Click(obj);
            break;
        case UIEventType::PointDown:
            engine::UIInput::PointerDown(obj);
            break;
        case UIEventType::PointUp:
            engine::UIInput::PointerUp(obj);
            break;
        case UIEventType::Enter:
            engine::UIInput::PointerEnter(obj);
            break;
        case UIEventType::Exit:
            engine::UIInput::PointerExit(obj);
            break;
    }
}

engine::Object* GameTools::GetClickUIBtnObject(engine::Vector2 screenPoint) {
    engine::Runtime* rt = Rt();
    if (!rt) return nullptr;
    auto hits = engine::UIInput::RaycastAll(*rt, screenPoint);
    // Only the first hit counts; the others are ignored.
    return hits.empty() ? nullptr : hits.front();
}

bool GameTools::IsClickUIBtn(const std::vector<std::string>& names) {
    engine::Vector3 p = engine::Input::mousePosition();
    engine::Object* hit = GetClickUIBtnObject({p.x, p.y});
    // The name compared is that of the hit object's parent. A hit on the "Text" child made by
    // GetNewButton is thus matched by the button's name, and a hit without a parent never matches.
    if (!hit || !hit->parent()) return false;
    return std::find(names.begin(), names.end(), hit->parent()->name()) != names.end();
}

engine::RectTransform* GameTools::GetNewRectTransform(
    engine::Object* parent, const std::string& name, engine::Vector3 anchoredPosition,
    engine::Vector2 sizeDelta, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
    engine::Vector2 pivot, engine::Vector3 /*rotation*/, engine::Vector3 localScale) {
    engine::Runtime* rt = Rt();
    if (!rt) return nullptr;
    // Without a parent the object goes under a canvas found in the scene; if there is none either,
    // it is created with a null parent.
    if (!parent)
        if (auto* canvas = rt->FindObjectOfType<engine::Canvas>()) parent = &canvas->gameObject();
    engine::Object* o = rt->CreateObject(name, parent);
    auto& rect = engine::EnsureRect(*o);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition({anchoredPosition.x, anchoredPosition.y});
    // The anchored position covers only x and y, so the depth is set on the transform directly.
    o->transform().localPosition.z = anchoredPosition.z;
    o->transform().localScale = localScale;
    return &rect;
}

engine::Image* GameTools::GetNewImage(engine::Object* parent, const std::string& name,
                                      engine::Vector3 anchoredPosition, engine::Vector2 sizeDelta,
                                      engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                      engine::Vector2 pivot, engine::Vector3 rotation,
                                      engine::Vector3 localScale) {
    auto* rect = GetNewRectTransform(parent, name, anchoredPosition, sizeDelta, anchorMin,
                                     anchorMax, pivot, rotation, localScale);
    return rect ? rect->gameObject().AddComponent<engine::Image>() : nullptr;
}

engine::Text* GameTools::GetNewText(engine::Object* parent, const std::string& name,
                                    const std::string& text, engine::Vector3 anchoredPosition,
                                    engine::Vector2 sizeDelta, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 pivot,
                                    engine::Vector3 rotation, engine::Vector3 localScale) {
    auto* rect = GetNewRectTransform(parent, name, anchoredPosition, sizeDelta, anchorMin,
                                     anchorMax, pivot, rotation, localScale);
    // No object was made, which happens when there is no current runtime, so there is nothing to
    // add a component to.
    if (!rect) return nullptr;
    auto* t = rect->gameObject().AddComponent<engine::Text>();
    t->text = text;
    // A fixed starting look, opaque black and centred; callers change the returned component for
    // anything else.
    t->font = "Arial.ttf";
    t->color = engine::Color{0, 0, 0, 1};
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

engine::Button* GameTools::GetNewButton(engine::Object* parent, const std::string& name,
                                        const std::string& btnText,
                                        engine::Vector3 anchoredPosition, engine::Vector2 sizeDelta,
                                        engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                        engine::Vector2 pivot, engine::Vector3 rotation,
                                        engine::Vector3 localScale) {
    auto* rect = GetNewRectTransform(parent, name, anchoredPosition, sizeDelta, anchorMin,
                                     anchorMax, pivot, rotation, localScale);
    if (!rect) return nullptr;
    engine::Object& o = rect->gameObject();
    auto* b = o.AddComponent<engine::Button>();
    b->targetGraphic = o.AddComponent<engine::Image>();
    // The label is a child of the button with the same size, and its anchors and pivot at the
    // middle lay it exactly over the button.
    GetNewText(&o, "Text", btnText, {}, sizeDelta, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
               engine::Vector3::one());
    return b;
}

// Holds handles rather than raw pointers, because an object may be destroyed elsewhere while it
// waits here; its handle then tests as empty.
std::vector<engine::Handle<engine::Object>>& GameExtension::graveyard() {
    static engine::PerRuntime<std::vector<engine::Handle<engine::Object>>> g;
    return g;
}

// Puts the nearest objects first. Null entries are allowed and count as distance 0, so they gather
// at the front with anything standing exactly at `self`.
void GameExtension::SortDistance(std::vector<engine::Object*>& enemyList,
                                 const engine::Object& self) {
    const engine::Vector3 at = self.transform().position();
    auto dist = [&](engine::Object* o) {
        return o ? (o->transform().position() - at).Magnitude() : 0.0f;
    };
    // A stable sort by "less": ties keep their order, as a comparison that never
    // answers "equal" leaves them.
    std::stable_sort(enemyList.begin(), enemyList.end(),
                     [&](engine::Object* a, engine::Object* b) { return dist(a) < dist(b); });
}

// Hides the object at once but puts off its destruction until enough have gathered. Until then it
// still exists, inactive, and pointers to it stay valid unless other code destroys it.
void GameExtension::MyDestory(engine::Object* go) {
    if (!go) return;
    go->SetActive(false);
    auto& g = graveyard();
    // Entries whose object has gone are dropped first, so they do not count towards the limit. The
    // check after this keeps an object passed in twice from being listed twice.
    std::erase_if(g, [](const auto& h) { return !h; });
    if (std::none_of(g.begin(), g.end(), [go](const auto& h) { return h.get() == go; }))
        g.push_back(go->handle());
    // Reaching the limit empties the whole list, the object just added included.
    if (g.size() < kGraveyardSize) return;
    // Each handle is resolved right before use, so an entry that has gone by then is skipped.
    for (auto& h : g)
        if (engine::Object* o = h.get()) o->runtime().Destroy(o);
    g.clear();
}

engine::Object* GameExtension::FindDeepChild(engine::Object& target, const std::string& childName) {
    // Looking at this level first lets a direct child win over a deeper one of the same name in an
    // earlier branch. After that the search goes down branch by branch and stops at the first
    // match.
    if (engine::Object* direct = target.Find(childName)) return direct;
    for (engine::Object* child : target.children()) {
        if (child->name() == childName) return child;
        if (engine::Object* deep = FindDeepChild(*child, childName)) return deep;
    }
    return nullptr;
}

// Swaps each space for a dot in a fully transparent colour tag, which keeps a gap but leaves no
// space for a line to wrap at. The text grows: "a b" goes from 3 to 28 characters. It needs a
// widget that reads rich text, or the tags themselves would show.
std::string GameExtension::ReplaceSpace(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == ' ' ? std::string("<color=#00000000>.</color>") : std::string(1, c);
    return out;
}

}  // namespace pellark

void GameMainUI::InitData(const std::string& data) {
    MLog::Log(data);
}

void GameMainUI::OnClickStart() {
    MLog::Log("Start");
    Hide();
}

// Links a handler's name to the bound method, so a new click method needs its own line here to be
// found. An unknown name gives an empty function, which must be tested before it is called.
std::function<void()> GameMainUI::Handler(const std::string& name) {
    if (name == "OnClickStart") return BindHandler<&GameMainUI::OnClickStart>(this);
    return {};
}
