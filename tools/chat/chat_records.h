#pragma once
// The chat's plain records as the app server and the messaging service carry
// them: JSON objects whose keys are the fields, in declaration order; a missing
// key leaves the field at its default. Readers never throw: a reply that is not
// JSON, or a field of another type, is an error in `errors` and the field keeps
// its default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/json_member.h"

/// The chat user record (served by "user_sig", kept in "chatUserSig").
struct UserData {
    int32_t id = 0;
    std::string unionCode;
    std::string nickName;
    std::string userSig;
    int64_t userSigExpire = 0;
    int64_t createTime = 0;
    int64_t lastLoginTime = 0;
    std::string faceurl;
    int32_t maxScore = 0;

    std::string ToJson() const;
    /// nullopt when `text` is not a JSON object.
    static std::optional<UserData> FromJson(const std::string& text, engine::JsonErrors& errors);
    static UserData Read(const engine::JsonAt& at);
};

struct UserSigData {
    bool ok = false;
    std::optional<UserData> user;
    static std::optional<UserSigData> FromJson(const std::string& text, engine::JsonErrors& errors);
};

struct AIChatData {
    std::string msg;
    bool ok = false;
    static std::optional<AIChatData> FromJson(const std::string& text, engine::JsonErrors& errors);
};

/// The body of every group message: exactly {"msg":"...","tfscore":"..."}.
struct CustomData {
    std::string msg;
    std::string tfscore;
    std::string ToJson() const;
    static std::optional<CustomData> FromJson(const std::string& text, engine::JsonErrors& errors);
};

struct HistoryItem {
    int32_t id = 0;
    std::string nickname;
    std::string msg;
    std::string faceUrl;
    double sendTime = 0;
    int32_t app = 0;
    std::string maxScore;
};

struct HistoryData {
    std::vector<HistoryItem> ms;
    bool ok = false;
    static std::optional<HistoryData> FromJson(const std::string& text, engine::JsonErrors& errors);
};

/// The part of a group id after its last "#" (what the app server is sent).
std::string GroupKey(const std::string& groupId);
/// `text` with every `from` character replaced by `to`.
std::string ReplaceAll(std::string text, char from, char to);
