#pragma once
// Member names of enumeration values and readable type names, taken from the
// compiler's own function signature text, so no enum needs a hand-written table.
//
// The scan covers the values EnumRange<E>::min .. EnumRange<E>::max; enums
// with values outside the default range specialise EnumRange.
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumRange {
    static constexpr int min = -1;
    static constexpr int max = 160;
};

namespace detail {

template <class T>
constexpr std::string_view RawTypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    // GCC: "... RawTypeName() [with T = X; std::string_view = ...]"; clang: "... [T = X]"
    auto b = s.find("T = ");
    if (b == std::string_view::npos) return {};
    b += 4;
    auto e = s.find_first_of(";]", b);
    return s.substr(b, e - b);
}

template <class E, E V>
constexpr std::string_view RawEnumValueName() {
    std::string_view s = __PRETTY_FUNCTION__;
    // GCC: "... [with E = X; E V = X::Member]"; clang: "... [E = X, V = X::Member]".
    // An unnamed value prints as a cast, "(X)5", and X may be "(anonymous namespace)::X".
    auto b = s.find("V = ");
    if (b == std::string_view::npos) return {};
    b += 4;
    auto e = s.find_first_of(";]", b);
    std::string_view v = s.substr(b, e - b);
    auto colon = v.rfind("::");
    if (colon != std::string_view::npos) v = v.substr(colon + 2);
    // What is left is the member's name only when it is an identifier.
    if (v.empty() || (v.front() >= '0' && v.front() <= '9')) return {};
    for (char c : v)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return {};
    return v;
}

// Each name is a constant of its own, so that a wide range is many small constant
// evaluations rather than one that outruns the compiler's step limit (clang's).
template <class E, E V>
inline constexpr std::string_view kEnumValueName = RawEnumValueName<E, V>();

template <class E, int Min, std::size_t... I>
constexpr auto MakeEnumNames(std::index_sequence<I...>) {
    return std::array<std::string_view, sizeof...(I)>{
        kEnumValueName<E, static_cast<E>(Min + static_cast<int>(I))>...};
}

template <class E>
inline constexpr auto kEnumNames = MakeEnumNames<E, EnumRange<E>::min>(
    std::make_index_sequence<EnumRange<E>::max - EnumRange<E>::min + 1>{});

}  // namespace detail

/// The member name of `v`, or its decimal value when it has no name.
template <class E>
std::string EnumName(E v) {
    static_assert(std::is_enum_v<E>);
    const int i = static_cast<int>(v);
    if (i >= EnumRange<E>::min && i <= EnumRange<E>::max) {
        auto n = detail::kEnumNames<E>[static_cast<std::size_t>(i - EnumRange<E>::min)];
        if (!n.empty()) return std::string(n);
    }
    return std::to_string(i);
}

/// The member whose name is exactly `name` (letter case counts).
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = detail::kEnumNames<E>;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name)
            return static_cast<E>(EnumRange<E>::min + static_cast<int>(i));
    return std::nullopt;
}

/// True when `v` is a named member.
template <class E>
constexpr bool EnumIsNamed(E v) {
    const int i = static_cast<int>(v);
    return i >= EnumRange<E>::min && i <= EnumRange<E>::max &&
           !detail::kEnumNames<E>[static_cast<std::size_t>(i - EnumRange<E>::min)].empty();
}

/// A readable name of type T, without namespaces ("EventCallBack<int>").
template <class T>
std::string TypeName() {
    std::string s(detail::RawTypeName<T>());
    // clang names the anonymous namespace "(anonymous namespace)", GCC "{anonymous}".
    const std::string_view clangAnonymous = "(anonymous namespace)::";
    for (auto at = s.find(clangAnonymous); at != std::string::npos; at = s.find(clangAnonymous))
        s.erase(at, clangAnonymous.size());
    // Drop namespace qualifiers so texts read like the system's own names.
    std::string out;
    out.reserve(s.size());
    std::size_t tokenStart = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            out.resize(tokenStart);
            ++i;
            continue;
        }
        out.push_back(s[i]);
        // "{anonymous}" counts as a name, so its qualifier is dropped too.
        if (!(std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '{' ||
              s[i] == '}'))
            tokenStart = out.size();
    }
    return out;
}

}  // namespace engine
