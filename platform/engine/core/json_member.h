#pragma once
// Reading content JSON without throwing. nlohmann's get<>() and value() throw on a
// value of another type, so readers walk the document with `JsonAt` instead: it
// knows the path of every value ("background[5].skinPath"), and a value of a type
// the reader does not expect becomes a load error "<source>: <path>: expected
// <type>, found <value>" while the reader gets its fallback.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The load errors found in one document; the source names it (a file or a request).
class JsonErrors {
  public:
    explicit JsonErrors(std::string source) : source_(std::move(source)) {}
    /// Records "<source>: <path>: <what>" ("<source>: <what>" for the document itself).
    void Add(const std::string& path, const std::string& what);
    const std::vector<std::string>& list() const { return list_; }
    bool empty() const { return list_.empty(); }
    /// Every error, one per line.
    std::string Joined() const;

  private:
    std::string source_;
    std::vector<std::string> list_;
};

/// Parses `text` as a JSON document whose root is an object; anything else is recorded in
/// `errors` as "not a JSON object" and gives none.
std::optional<nlohmann::json> ParseJsonObject(const std::string& text, JsonErrors& errors);

/// A place in a JSON document: the value there (or none) and its path from the root.
class JsonAt {
  public:
    /// The root of `doc`; `doc` and `errors` must outlive every place taken from it.
    JsonAt(const nlohmann::json& doc, JsonErrors& errors) : value_(&doc), errors_(&errors) {}

    bool present() const { return value_ != nullptr; }
    /// The value, or nullptr when absent.
    const nlohmann::json* value() const { return value_; }
    const std::string& path() const { return path_; }
    /// Records a load error at this place (for a reader's own checks).
    void Error(const std::string& what) const { errors_->Add(path_, what); }
    /// Records "expected <what>, found <the value>" (the value must be present).
    std::nullopt_t Expected(const char* what) const;

    /// The member `key`: absent when there is none or when this is no object.
    JsonAt operator[](const std::string& key) const;
    /// True for an object; a value of another type is an error.
    bool IsObject() const;
    /// The elements of an array; a value of another type is an error and gives none.
    std::vector<JsonAt> Elements() const;
    /// The members of an object (by key); a value of another type is an error and gives none.
    std::vector<std::pair<std::string, JsonAt>> Members() const;

    /// The value as T (std::string, bool, int32_t, uint64_t for a non-negative integer,
    /// float, double): nullopt when absent, and (with an error) when of another type or
    /// out of T's range.
    template <class T>
    std::optional<T> Get() const;
    /// The same, and an absent value is an error too.
    template <class T>
    std::optional<T> Need() const {
        if (!present()) {
            Error("missing");
            return std::nullopt;
        }
        return Get<T>();
    }
    /// The value as T, else `fallback` (absent silently, wrong with an error).
    template <class T>
    T Or(T fallback) const {
        auto v = Get<T>();
        return v ? std::move(*v) : std::move(fallback);
    }
    std::string Or(const char* fallback) const { return Or<std::string>(fallback); }

  private:
    JsonAt(const nlohmann::json* value, std::string path, JsonErrors* errors)
        : value_(value), path_(std::move(path)), errors_(errors) {}

    const nlohmann::json* value_;
    std::string path_;
    JsonErrors* errors_;
};

template <>
std::optional<std::string> JsonAt::Get<std::string>() const;
template <>
std::optional<bool> JsonAt::Get<bool>() const;
template <>
std::optional<int32_t> JsonAt::Get<int32_t>() const;
template <>
std::optional<uint64_t> JsonAt::Get<uint64_t>() const;
template <>
std::optional<float> JsonAt::Get<float>() const;
template <>
std::optional<double> JsonAt::Get<double>() const;

}  // namespace engine
