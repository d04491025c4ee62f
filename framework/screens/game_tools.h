#pragma once
// A general-purpose toolbox for screens and managers: time stamps and durations,
// version numbers, enumerations, file copying, interface raycasts and synthetic
// pointer events, interface elements built by code, deep child search, list and
// map lookups with error logs, and a delayed-destroy pool; plus three template
// behaviours.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/mlog.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/core/datetime.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/widgets.h"

namespace pellark {

enum class UIEventType : int32_t {
    PointClick = 0,
    PointDown = 1,
    PointUp = 2,
    Enter = 3,
    Exit = 4
};

struct GameTools {
    template <class T>
    static T GetEnumById(int id) {
        return static_cast<T>(id);
    }
    /// The member named `type`; a name T lacks throws std::invalid_argument.
    template <class T>
    static T GetEnumByStr(const std::string& type) {
        if (auto v = engine::EnumFromName<T>(type)) return *v;
        throw std::invalid_argument("no member " + type + " in " + engine::TypeName<T>());
    }
    /// The member name of `id`, or the number as text.
    template <class T>
    static std::string GetEnumStrById(int id) {
        return engine::EnumName(static_cast<T>(id));
    }

    /// A picture of the built-in resources; false (and nothing) when the path holds none.
    static bool TryGetResourcesImage(const std::string& path,
                                     std::shared_ptr<engine::SpriteAsset>& sprite);
    static std::shared_ptr<engine::SpriteAsset> GetResourcesImage(const std::string& path);

    /// "mm:ss" below an hour, else "hh:mm:ss".
    static std::string ConvertSecondsToMinute(int seconds);
    /// Whole seconds (milliseconds) since 1970-01-01 00:00 UTC.
    static long long GetNowTimeStamp();
    static long long GetNowTimeStampMillis();
    /// "<object>-----<type>-----<content>" in the engine log.
    static void MyDebug(const engine::Component& behaviour, const std::string& content);
    /// The local date-time `timeStamp` seconds after 1970-01-01 00:00 UTC.
    static engine::DateTime ConvertTimeStampToDateTime(long long timeStamp);
    template <class T>
    static std::vector<std::string> ConvertObjectArrayToStringArray(const std::vector<T>& items) {
        std::vector<std::string> out;
        out.reserve(items.size());
        for (const auto& v : items) out.push_back(engine::ToText(v));
        return out;
    }
    /// 0 equal, 1 first smaller, 2 first larger, 3 when either is no number; the
    /// dots are dropped, so 1.2.3 and 1.2.4 compare as 123 and 124.
    static int CompareVersion(const std::string& version1, const std::string& version2);
    /// Copies the tree below `from` to `to` (no ".meta" files): with `isOveride`
    /// only files that exist at the target, replacing them; else only new ones.
    static void CopyFile(const std::string& from, const std::string& to, bool isOveride);

    static void AddTriggersListener(engine::Object& obj, engine::EventTriggerType eventID,
                                    std::function<void(engine::PointerEventData&)> action);
    static void RemoveTriggersListener(engine::Object& obj, engine::EventTriggerType eventID);
    static void AutoSendUIMessage(engine::Object& obj, UIEventType type);
    static engine::Object* GetClickUIBtnObject(engine::Vector2 screenPoint);
    /// The first hit at the pointer has a parent named one of `names`.
    static bool IsClickUIBtn(const std::vector<std::string>& names);

    /// A new object with a rectangle under `parent` (the first canvas when none).
    /// The rotation is not applied.
    static engine::RectTransform* GetNewRectTransform(
        engine::Object* parent, const std::string& name, engine::Vector3 anchoredPosition,
        engine::Vector2 sizeDelta, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
        engine::Vector2 pivot, engine::Vector3 rotation, engine::Vector3 localScale);
    static engine::Image* GetNewImage(engine::Object* parent, const std::string& name,
                                      engine::Vector3 anchoredPosition, engine::Vector2 sizeDelta,
                                      engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                      engine::Vector2 pivot, engine::Vector3 rotation,
                                      engine::Vector3 localScale);
    /// Built-in font "Arial.ttf", black, centred both ways.
    static engine::Text* GetNewText(engine::Object* parent, const std::string& name,
                                    const std::string& text, engine::Vector3 anchoredPosition,
                                    engine::Vector2 sizeDelta, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 pivot,
                                    engine::Vector3 rotation, engine::Vector3 localScale);
    /// A button with an image and a child label named "Text".
    static engine::Button* GetNewButton(engine::Object* parent, const std::string& name,
                                        const std::string& btnText,
                                        engine::Vector3 anchoredPosition, engine::Vector2 sizeDelta,
                                        engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                        engine::Vector2 pivot, engine::Vector3 rotation,
                                        engine::Vector3 localScale);
};

struct GameExtension {
    static constexpr size_t kGraveyardSize = 20;
    /// Objects waiting to be destroyed together.
    static std::vector<engine::Handle<engine::Object>>& graveyard();

    /// Ascending distance from `self` (ties count as greater).
    static void SortDistance(std::vector<engine::Object*>& enemyList, const engine::Object& self);
    /// Deactivates `go` and keeps it; the 20th destroys them all.
    static void MyDestory(engine::Object* go);
    /// The direct child by name or slash path, else the first depth-first match.
    static engine::Object* FindDeepChild(engine::Object& target, const std::string& childName);
    template <class T>
    static T* FindDeepChild(engine::Object& target, const std::string& childName) {
        engine::Object* o = FindDeepChild(target, childName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    /// Each space becomes a transparent dot in rich text.
    static std::string ReplaceSpace(const std::string& s);
    /// The behaviour as T (nullptr for nullptr); another type throws std::bad_cast.
    template <class T>
    static T* ToClass(engine::Component* behaviour) {
        if (!behaviour) return nullptr;
        if (auto* t = dynamic_cast<T*>(behaviour)) return t;
        throw std::bad_cast();
    }
    template <class T>
    static std::optional<T> TryGet(const std::vector<T>& list, int id) {
        if (id >= 0 && static_cast<size_t>(id) < list.size()) return list[static_cast<size_t>(id)];
        const std::string type = engine::TypeName<T>();
        if (type != "BasePanel")
            MLog::Error("List中没能找到该id对应的Value，id：" + std::to_string(id) + " " + type);
        return std::nullopt;
    }
    template <class K, class V>
    static std::optional<V> TryGet(const std::map<K, V>& dict, const K& key) {
        if (auto it = dict.find(key); it != dict.end()) return it->second;
        const std::string text = engine::ToText(key);
        const bool quiet = engine::TypeName<K>() == "UIPanelType" ||
                           (text.size() >= 5 && text.compare(text.size() - 5, 5, "Panel") == 0);
        if (!quiet) MLog::Error("Dict没能找到该Key对应的Value，Key：" + text);
        return std::nullopt;
    }
};

}  // namespace pellark

/// A base for game objects with their own update steps.
class GameBase : public engine::Component {
  public:
    virtual void MUpdate() {}
    virtual void MFixedUpdate() {}
};

/// A template screen: logs what it is given; its start button closes it.
class GameMainUI : public BaseUI {
  public:
    void InitData(const std::string& data) override;
    void OnClickStart();
    std::function<void()> Handler(const std::string& name) override;
};

class DemoUI : public engine::Component {};
