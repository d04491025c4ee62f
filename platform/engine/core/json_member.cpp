/*
 * Walks a parsed JSON document without exceptions: each step gives a JsonAt holding a pointer to
 * the value, or null, together with the path that led there. Stepping into something absent is
 * silent and still extends the path, so a chain of lookups needs no checks in between. A present
 * value of the wrong type goes through Expected, which adds one line to the shared JsonErrors and
 * hands back nullopt. The places point into the document, so it must stay unchanged while they are
 * in use.
 */
#include "platform/engine/core/json_member.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// What was found, short enough for a log line: scalars as written, containers by kind.
std::string Found(const nlohmann::json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    // The replace handler matters here: by default dump throws on a string that is not valid
    // UTF-8.
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}
}  // namespace

void JsonErrors::Add(const std::string& path, const std::string& what) {
    list_.push_back(source_ + ": " + (path.empty() ? what : path + ": " + what));
}

std::optional<nlohmann::json> ParseJsonObject(const std::string& text, JsonErrors& errors) {
    // The last argument turns exceptions off; a syntax error then comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.Add("", "not a JSON object");
        return std::nullopt;
    }
    return doc;
}

std::string JsonErrors::Joined() const {
    std::string all;
    for (const auto& e : list_) {
        if (!all.empty()) all += '\n';
        all += e;
    }
    return all;
}

JsonAt JsonAt::operator[](const std::string& key) const {
    // At the root the key stands alone, without a leading dot; below it "skin" and "path" join to
    // "skin.path".
    std::string path = path_.empty() ? key : path_ + "." + key;
    // Uses find because the library's own operator[] on a const object requires the key to exist.
    if (value_ && value_->is_object())
        if (auto it = value_->find(key); it != value_->end())
            return JsonAt(&*it, std::move(path), errors_);
    return JsonAt(nullptr, std::move(path), errors_);
}

bool JsonAt::IsObject() const {
    if (value_ && value_->is_object()) return true;
    // Only a present value is reported; an absent one gives false without an error.
    if (value_) Expected("an object");
    return false;
}

std::vector<JsonAt> JsonAt::Elements() const {
    std::vector<JsonAt> out;
    if (!value_) return out;
    if (!value_->is_array()) {
        Expected("an array");
        return out;
    }
    out.reserve(value_->size());
    for (size_t i = 0; i < value_->size(); ++i)
        out.push_back(JsonAt(&(*value_)[i], path_ + "[" + std::to_string(i) + "]", errors_));
    return out;
}

std::vector<std::pair<std::string, JsonAt>> JsonAt::Members() const {
    std::vector<std::pair<std::string, JsonAt>> out;
    if (!value_) return out;
    if (!value_->is_object()) {
        Expected("an object");
        return out;
    }
    for (auto it = value_->begin(); it != value_->end(); ++it)
        out.emplace_back(it.key(), (*this)[it.key()]);
    return out;
}

std::nullopt_t JsonAt::Expected(const char* what) const {
    Error(std::string("expected ") + what + ", found " + Found(*value_));
    return std::nullopt;
}

template <>
std::optional<std::string> JsonAt::Get<std::string>() const {
    if (!value_) return std::nullopt;
    if (!value_->is_string()) return Expected("a string");
    return value_->get_ref<const std::string&>();
}

template <>
std::optional<bool> JsonAt::Get<bool>() const {
    if (!value_) return std::nullopt;
    if (!value_->is_boolean()) return Expected("true or false");
    return value_->get<bool>();
}

template <>
std::optional<int32_t> JsonAt::Get<int32_t>() const {
    if (!value_) return std::nullopt;
    // Unsigned values are tested first, since the parser stores non-negative integers that way.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (value_->is_number_unsigned()) {
        const uint64_t v = value_->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return Expected("a 32-bit integer");
        return static_cast<int32_t>(v);
    }
    // A number written with a fraction, such as 3.0, is refused even though it is whole.
    if (!value_->is_number_integer()) return Expected("an integer");
    const int64_t v = value_->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return Expected("a 32-bit integer");
    return static_cast<int32_t>(v);
}

template <>
std::optional<uint64_t> JsonAt::Get<uint64_t>() const {
    if (!value_) return std::nullopt;
    if (!value_->is_number_unsigned()) return Expected("a non-negative integer");
    return value_->get<uint64_t>();
}

template <>
std::optional<double> JsonAt::Get<double>() const {
    if (!value_) return std::nullopt;
    // Integers count as numbers too, so 3 reads as 3.0.
    if (!value_->is_number()) return Expected("a number");
    return value_->get<double>();
}

template <>
std::optional<float> JsonAt::Get<float>() const {
    if (!value_) return std::nullopt;
    if (!value_->is_number()) return Expected("a number");
    const double v = value_->get<double>();
    // Checked before the cast, because converting a double beyond float's range is undefined: 1e39
    // is reported instead. The negated comparison also turns NaN away.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return Expected("a float");
    return static_cast<float>(v);
}

}  // namespace engine
