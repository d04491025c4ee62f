/*
 * Turns a JSON list of exactly three numbers into a Vector3, all or nothing.
 */
#include "platform/engine/core/json_vector.h"

#include <vector>

namespace engine {

std::optional<Vector3> ReadVector3(const JsonAt& at, NonListReport nonList) {
    if (!at.present()) return std::nullopt;
    // Elements() would record its own error for a value that is no list; skipping it leaves only
    // the count error below.
    const bool countOnly = nonList == NonListReport::AsCountOnly && !at.value()->is_array();
    std::vector<JsonAt> elems = countOnly ? std::vector<JsonAt>{} : at.Elements();
    if (elems.size() != 3) {
        at.Expected("a list of three numbers");
        return std::nullopt;
    }
    float v[3];
    for (size_t i = 0; i < 3; ++i) {
        auto f = elems[i].Get<float>();
        if (!f) return std::nullopt;
        v[i] = *f;
    }
    return Vector3{v[0], v[1], v[2]};
}

}  // namespace engine
