/*
 * Turns a ranking reply into rows ready to draw. `Show` raises the loading image, `OnReply` parses
 * and filters the reply, and `ShowGameRank` fills the rows and raises `revision`, which a view
 * compares with the value it last saw.
 */
#include "activities/tofu/tofu_rank.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/core/mlog.h"

namespace tofu {

namespace {

// Writes `out` only when the key exists with the matching JSON type, so the caller's default
// survives otherwise. The range test stops a number such as 3000000000 from being cut down to 32
// bits; the field then stays 0.
template <class T>
void Take(const nlohmann::json& o, const char* key, T& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else {
        if (it->is_number_integer()) {
            auto v = it->get<int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<T>(v);
        }
    }
}

}  // namespace

std::optional<RankDatas> ParseRankDatas(const std::string& text) {
    // The `false` turns exceptions off: malformed text comes back as a discarded value, tested on
    // the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    RankDatas out;
    Take(j, "ok", out.ok);
    auto us = j.find("us");
    if (us != j.end() && us->is_array()) {
        for (const auto& e : *us) {
            if (!e.is_object()) continue;
            RankData d;  // only what a row shows; signatures and codes are not read
            Take(e, "id", d.id);
            Take(e, "nickName", d.nickName);
            Take(e, "head", d.head);
            Take(e, "maxScore", d.maxScore);
            out.us.push_back(std::move(d));
        }
    }
    return out;
}

void TofuGameRankUI::Show() {
    loadImgShown = true;
    shown = true;
}

void TofuGameRankUI::OnReply(bool transportOk, const std::string& text,
                             std::optional<int32_t> selfId) {
    if (!transportOk) {
        MLog::Error("GetRankDatas()==null");
        return;
    }
    auto reply = ParseRankDatas(text);
    if (!reply || !reply->ok) {
        // An unreadable reply counts as refused: the rows already shown stay.
        MLog::Error("rankDatas.ok==false");
        return;
    }
    // Reached by accepted replies only; after a failed one the loading image stays as it was.
    loadImgShown = false;
    // An equal list leaves `revision` alone, so the view is not refilled. An empty `lastRank`
    // differs from an empty list, so a first reply without entries still goes through.
    if (lastRank && *lastRank == reply->us) return;
    lastRank = reply->us;
    ShowGameRank(reply->us, selfId);
}

void TofuGameRankUI::ShowGameRank(const std::vector<RankData>& list,
                                  std::optional<int32_t> selfId) {
    ++revision;
    static const engine::Color kTop[3] = {{1.0f, 0xf5 / 255.0f, 0xf6 / 255.0f},
                                          {0xf7 / 255.0f, 0xfc / 255.0f, 1.0f},
                                          {0xf9 / 255.0f, 0xf8 / 255.0f, 0xf7 / 255.0f}};
    for (size_t i = 0; i < list.size(); ++i) {
        if (i >= rows.size()) rows.emplace_back();
        RankRow& r = rows[i];
        const int num = static_cast<int>(i);
        r.rankData = list[i];
        // Index 0 gets medal 0 and rank 1; index 3 gets no medal, a white background and rank 4.
        r.medal = num < 3 ? num : -1;
        r.bg = num < 3 ? kTop[num] : engine::Color::white();
        r.RankNum = num + 1;
        r.RankNumText = std::to_string(num + 1);
        int head = -1;
        const std::string& h = list[i].head;
        auto [p, ec] = std::from_chars(h.data(), h.data() + h.size(), head);
        // The whole string has to be a number: "12" gives 12, while "12a" stops early and an empty
        // string is an error, both giving -1.
        r.headIndex = (ec == std::errc() && p == h.data() + h.size()) ? head : -1;
        r.PlayerNameText = list[i].nickName;
        r.ScoreText = std::to_string(list[i].maxScore);
        // Assigned for both outcomes, because a reused row may still carry the mark from an
        // earlier list.
        r.SelfBg = selfId && *selfId == list[i].id;
    }
}

}  // namespace tofu
