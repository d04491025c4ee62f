#pragma once
// Text forms shared by the whole system: the composite "{n}" format, booleans
// as "True"/"False", numbers in the invariant form (decimal point, no grouping),
// enumeration values by member name.
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/enum_name.h"

namespace engine {

/// Shortest invariant text of a float that reads back to the same value.
std::string FloatText(double v);

template <class T>
std::string ToText(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_enum_v<D>) {
        return EnumName(v);
    } else if constexpr (std::is_floating_point_v<D>) {
        return FloatText(static_cast<double>(v));
    } else if constexpr (std::is_integral_v<D>) {
        return std::to_string(v);
    } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
        return std::string(std::string_view(v));
    } else {
        std::ostringstream os;
        os << v;
        return os.str();
    }
}

/// Replaces each "{n}" of `format` by args[n]; other text is kept as it is.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatComposite(format, std::vector<std::string>{ToText(args)...});
}

/// Parses "true"/"false" in any letter case with surrounding white space.
bool ParseBool(std::string_view text, bool* out);
/// Parses a whole text as an int / a float in the invariant form; false otherwise.
bool ParseInt(std::string_view text, long long* out);
bool ParseFloat(std::string_view text, double* out);

std::string Trim(std::string_view s);
std::vector<std::string> Split(std::string_view s, char sep);

}  // namespace engine
