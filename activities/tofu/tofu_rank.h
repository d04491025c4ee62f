#pragma once
// The mini-game's ranking: the app server's reply, read for the four fields a row
// shows (others' sign-in data in the reply is never kept), and the panel's rows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"

namespace tofu {

struct RankData {
    int32_t id = 0;
    std::string nickName;
    std::string head;  // the avatar index in decimal
    int32_t maxScore = 0;
    bool operator==(const RankData&) const = default;
};

struct RankDatas {
    bool ok = false;
    std::vector<RankData> us;  // best first
};

/// Reads a ranking reply; nullopt when it is not a JSON object. Entries that are
/// not objects are skipped; a missing or mistyped field keeps its default.
std::optional<RankDatas> ParseRankDatas(const std::string& text);

/// One shown row of the ranking.
struct RankRow {
    RankData rankData;
    int RankNum = 0;
    std::string RankNumText;
    int medal = -1;  // 0..2 for the first three, -1: hidden
    engine::Color bg = engine::Color::white();
    int headIndex = -1;  // -1 when `head` is not a decimal number
    std::string PlayerNameText, ScoreText;
    bool SelfBg = false;
};

class TofuGameRankUI {
  public:
    static constexpr const char* kPath = "/brevanto/get_user_rank";

    bool shown = false;
    bool loadImgShown = false;
    /// The list of the last reply shown, as read: a new reply is compared with it.
    /// The reply's text is not kept (it holds other users' sign-in data).
    std::optional<std::vector<RankData>> lastRank;
    std::vector<RankRow> rows;  // the list's rows, kept between replies
    /// Counts the lists shown, for a view to tell that the rows changed.
    unsigned revision = 0;

    void Show();
    void Hide() { shown = false; }
    /// The reply of the ranking request; `transportOk` false for a transport error.
    /// `selfId` is the chat user record's id, or nullopt without a record.
    void OnReply(bool transportOk, const std::string& text, std::optional<int32_t> selfId);
    void ShowGameRank(const std::vector<RankData>& list, std::optional<int32_t> selfId);
};

}  // namespace tofu
