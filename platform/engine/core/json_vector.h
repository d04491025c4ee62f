#pragma once
// A vector of three numbers read from content JSON ([x, y, z]), for the readers
// of models and of the skin catalogue.
#include <optional>

#include "platform/engine/core/json_member.h"
#include "platform/engine/core/math.h"

namespace engine {

/// How a value that is no list at all is reported.
enum class NonListReport {
    /// As any list read reports it ("expected an array"), then as a wrong count.
    AsArrayAndCount,
    /// As a wrong count only ("expected a list of three numbers").
    AsCountOnly,
};

/// Three numbers, or nothing: silently when absent, with an error line when the
/// value is no list of three (see NonListReport) or an element is no number.
std::optional<Vector3> ReadVector3(const JsonAt& at,
                                   NonListReport nonList = NonListReport::AsArrayAndCount);

}  // namespace engine
