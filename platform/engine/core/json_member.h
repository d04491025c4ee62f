#pragma once
// Reading optional parts of a JSON document without throwing.
#include <nlohmann/json.hpp>

namespace engine {

/// A member that is an array (or, with `object`, an object), or an empty one.
inline const nlohmann::json& JsonMember(const nlohmann::json& j, const char* key,
                                        bool object = false) {
    static const nlohmann::json emptyArray = nlohmann::json::array();
    static const nlohmann::json emptyObject = nlohmann::json::object();
    auto it = j.find(key);
    if (it != j.end() && (object ? it->is_object() : it->is_array())) return *it;
    return object ? emptyObject : emptyArray;
}

}  // namespace engine
