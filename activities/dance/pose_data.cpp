#include "activities/dance/pose_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/core/format.h"
#include "platform/engine/core/json_member.h"

const std::array<const char*, kLandmarkCount> kLandmarkNames = {
    "NOSE",        "LEFT_EYE_INNER",  "LEFT_EYE",        "LEFT_EYE_OUTER", "RIGHT_EYE_INNER",
    "RIGHT_EYE",   "RIGHT_EYE_OUTER", "LEFT_EAR",        "RIGHT_EAR",      "LEFT_MOUTH",
    "RIGHT_MOUTH", "LEFT_SHOULDER",   "RIGHT_SHOULDER",  "LEFT_ELBOW",     "RIGHT_ELBOW",
    "LEFT_WRIST",  "RIGHT_WRIST",     "LEFT_PINKY",      "RIGHT_PINKY",    "LEFT_INDEX",
    "RIGHT_INDEX", "LEFT_THUMB",      "RIGHT_THUMB",     "LEFT_HIP",       "RIGHT_HIP",
    "LEFT_KNEE",   "RIGHT_KNEE",      "LEFT_ANKLE",      "RIGHT_ANKLE",    "LEFT_HEEL",
    "RIGHT_HEEL",  "LEFT_FOOT_INDEX", "RIGHT_FOOT_INDEX"};

int LandmarkId(std::string_view name) {
    for (int i = 0; i < kLandmarkCount; ++i)
        if (name == kLandmarkNames[static_cast<size_t>(i)]) return i;
    return -1;
}

void FrameData::InitData() {
    slot_ = Empty();
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i].p >= 0 && d[i].p < kLandmarkCount)
            slot_[static_cast<size_t>(d[i].p)] = static_cast<int32_t>(i);
}

const PosData* FrameData::GetPosData(const std::string& posName) const {
    return GetPosData(LandmarkId(posName));
}

void PosDatas::InitData() {
    frameDic.clear();
    for (size_t i = 0; i < datas.size(); ++i) {
        datas[i].InitData();
        frameDic[datas[i].f] = i;
    }
}

const FrameData* PosDatas::GetFrameData(int32_t frame) const {
    auto it = frameDic.find(frame);
    return it == frameDic.end() ? nullptr : &datas[it->second];
}

int32_t PosDatas::LastFrameNumber() const {
    return frameDic.empty() ? 0 : std::max<int32_t>(0, frameDic.rbegin()->first);
}

std::optional<PosDatas> PosDatas::Parse(const std::string& text, const std::string& source,
                                        std::vector<std::string>* errors) {
    engine::JsonErrors found(source);
    auto report = [&]() -> std::optional<PosDatas> {
        if (errors) errors->insert(errors->end(), found.list().begin(), found.list().end());
        return std::nullopt;
    };
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        found.Add("", "not valid JSON (truncated or malformed)");
        return report();
    }
    engine::JsonAt root(doc, found);
    if (!root.IsObject()) return report();
    PosDatas track;
    for (const engine::JsonAt& frameAt : root["datas"].Elements()) {
        if (!frameAt.IsObject()) continue;
        FrameData frame;
        frame.f = frameAt["f"].Or<int32_t>(0);
        for (const engine::JsonAt& posAt : frameAt["d"].Elements()) {
            if (!posAt.IsObject()) continue;
            PosData pos;
            engine::JsonAt id = posAt["p"];
            pos.p = id.Or<int32_t>(0);
            if (id.present() && (pos.p < 0 || pos.p >= kLandmarkCount))
                id.Error("landmark id " + std::to_string(pos.p) + " is outside 0 to 32");
            for (auto [key, value] : {std::pair{"x", &pos.x}, {"y", &pos.y}, {"z", &pos.z}}) {
                engine::JsonAt at = posAt[key];
                *value = at.Or<float>(0);
                // Image units and relative depth: a value this far out is no landmark, and
                // sums of such values would overflow the playback's arithmetic.
                if (std::fabs(*value) > kMostCoordinate)
                    at.Error("coordinate " + engine::FloatText(*value) + " is outside ±" +
                             engine::FloatText(kMostCoordinate));
            }
            frame.d.push_back(pos);
        }
        track.datas.push_back(std::move(frame));
    }
    if (!found.empty()) return report();
    track.InitData();
    return track;
}
