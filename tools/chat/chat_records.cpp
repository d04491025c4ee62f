/*
 * Turns the chat's records into JSON text and back. Reading goes in two steps: ParseObject accepts
 * only a JSON object, then a JsonAt over that document takes the fields one by one and notes
 * mistakes in the caller's JsonErrors. A field of the wrong type therefore costs just that field,
 * while text that is no object costs the whole record (nullopt). Results hold their own strings,
 * so the parsed document may end with the call.
 */
#include "tools/chat/chat_records.h"

#include <nlohmann/json.hpp>

namespace {

std::optional<nlohmann::json> ParseObject(const std::string& text, engine::JsonErrors& errors) {
    // The false turns nlohmann's exceptions off: bad text comes back as a discarded value, which
    // must be tested before the document is used.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        errors.Add("", "not JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        errors.Add("", "expected an object");
        return std::nullopt;
    }
    return doc;
}

// A 64-bit integer field ("as served"): a number that is a whole value, else the default.
int64_t ReadInt64(const engine::JsonAt& at) {
    const nlohmann::json* v = at.value();
    if (!v) return 0;
    // Goes by how the number is written: 1700000000000 is taken, while 1.0 and 1.7e12 parse as
    // floating point, so they add an error and give 0.
    if (v->is_number_integer()) return v->get<int64_t>();
    at.Expected("a 64-bit integer");
    return 0;
}

std::string Dump(const nlohmann::ordered_json& j) {
    // With `replace`, bytes that are not valid UTF-8 become U+FFFD; the default handler would
    // throw on them.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string UserData::ToJson() const {
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the text.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["unionCode"] = unionCode;
    j["nickName"] = nickName;
    j["userSig"] = userSig;
    j["userSigExpire"] = userSigExpire;
    j["createTime"] = createTime;
    j["lastLoginTime"] = lastLoginTime;
    j["faceurl"] = faceurl;
    j["maxScore"] = maxScore;
    return Dump(j);
}

UserData UserData::Read(const engine::JsonAt& at) {
    UserData u;
    u.id = at["id"].Or<int32_t>(0);
    u.unionCode = at["unionCode"].Or("");
    u.nickName = at["nickName"].Or("");
    u.userSig = at["userSig"].Or("");
    u.userSigExpire = ReadInt64(at["userSigExpire"]);
    u.createTime = ReadInt64(at["createTime"]);
    u.lastLoginTime = ReadInt64(at["lastLoginTime"]);
    u.faceurl = at["faceurl"].Or("");
    u.maxScore = at["maxScore"].Or<int32_t>(0);
    return u;
}

std::optional<UserData> UserData::FromJson(const std::string& text, engine::JsonErrors& errors) {
    auto doc = ParseObject(text, errors);
    if (!doc) return std::nullopt;
    return Read(engine::JsonAt(*doc, errors));
}

std::optional<UserSigData> UserSigData::FromJson(const std::string& text,
                                                 engine::JsonErrors& errors) {
    auto doc = ParseObject(text, errors);
    if (!doc) return std::nullopt;
    engine::JsonAt root(*doc, errors);
    UserSigData d;
    d.ok = root["ok"].Or(false);
    // `ok` and `user` are read independently: a reply may say ok and still carry no user, so a
    // caller has to test both.
    if (auto user = root["user"]; user.present() && user.IsObject()) d.user = UserData::Read(user);
    return d;
}

std::optional<AIChatData> AIChatData::FromJson(const std::string& text,
                                               engine::JsonErrors& errors) {
    auto doc = ParseObject(text, errors);
    if (!doc) return std::nullopt;
    engine::JsonAt root(*doc, errors);
    AIChatData d;
    d.msg = root["msg"].Or("");
    d.ok = root["ok"].Or(false);
    return d;
}

std::string CustomData::ToJson() const {
    nlohmann::ordered_json j;
    j["msg"] = msg;
    j["tfscore"] = tfscore;
    return Dump(j);
}

std::optional<CustomData> CustomData::FromJson(const std::string& text,
                                               engine::JsonErrors& errors) {
    auto doc = ParseObject(text, errors);
    if (!doc) return std::nullopt;
    engine::JsonAt root(*doc, errors);
    CustomData d;
    d.msg = root["msg"].Or("");
    d.tfscore = root["tfscore"].Or("");
    return d;
}

std::optional<HistoryData> HistoryData::FromJson(const std::string& text,
                                                 engine::JsonErrors& errors) {
    auto doc = ParseObject(text, errors);
    if (!doc) return std::nullopt;
    engine::JsonAt root(*doc, errors);
    HistoryData d;
    d.ok = root["ok"].Or(false);
    for (const auto& it : root["ms"].Elements()) {
        // An element that is no object is dropped and the rest are kept, so `ms` may be shorter
        // than the served list.
        if (!it.IsObject()) continue;
        HistoryItem h;
        h.id = it["id"].Or<int32_t>(0);
        h.nickname = it["nickname"].Or("");
        h.msg = it["msg"].Or("");
        h.faceUrl = it["faceUrl"].Or("");
        h.sendTime = it["sendTime"].Or(0.0);
        h.app = it["app"].Or<int32_t>(0);
        h.maxScore = it["maxScore"].Or("");
        d.ms.push_back(std::move(h));
    }
    return d;
}

std::string GroupKey(const std::string& groupId) {
    // "@TGS#Norra" gives "Norra"; an id without "#" is returned whole, and one that ends in "#"
    // gives "".
    auto pos = groupId.rfind('#');
    return pos == std::string::npos ? groupId : groupId.substr(pos + 1);
}

std::string ReplaceAll(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}
