#include "activities/dance/pose_data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "platform/engine/core/format.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/plain_json.h"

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

namespace {

// Fills a track's records as the text is read, with no document tree: a track is
// tens of thousands of small objects, and a tree of them costs several times the
// records. It takes only a track exactly as written (every value of the type and
// range expected); anything else stops it, and the document reader below then
// finds what is wrong and names the place.
class TrackReader {
  public:
    explicit TrackReader(PosDatas& track) : track_(track) {}

    bool null() { return Scalar(); }
    bool boolean(bool) { return Scalar(); }
    bool number_integer(std::int64_t v) { return Number(static_cast<double>(v), true, v); }
    bool number_unsigned(std::uint64_t v) {
        return v > static_cast<std::uint64_t>(INT32_MAX)
                   ? Number(static_cast<double>(v), false, 0)
                   : Number(static_cast<double>(v), true, static_cast<std::int64_t>(v));
    }
    bool number_float(double v, const std::string&) { return Number(v, false, 0); }
    bool string(std::string&) { return Scalar(); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool key(std::string& k) {
        key_ = k;
        return true;
    }
    bool start_object(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        if (stack_.empty()) return stack_.push_back(In::Root), true;
        switch (stack_.back()) {
            case In::Datas:
                frame_ = FrameData{};
                hasD_ = false;
                return stack_.push_back(In::Frame), true;
            case In::D:
                pos_ = PosData{};
                return stack_.push_back(In::Landmark), true;
            default:
                return Unknown() && (skip_ = 1, true);
        }
    }
    bool end_object() {
        if (skip_ > 0) return --skip_, true;
        In done = stack_.back();
        stack_.pop_back();
        if (done == In::Frame) track_.datas.push_back(std::move(frame_));
        if (done == In::Landmark) frame_.d.push_back(pos_);
        return true;
    }
    bool start_array(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        if (stack_.empty()) return false;
        In at = stack_.back();
        if (at == In::Root && key_ == "datas" && !hasDatas_) {
            hasDatas_ = true;
            return stack_.push_back(In::Datas), true;
        }
        if (at == In::Frame && key_ == "d" && !hasD_) {
            hasD_ = true;
            return stack_.push_back(In::D), true;
        }
        return Unknown() && (skip_ = 1, true);
    }
    bool end_array() {
        if (skip_ > 0) return --skip_, true;
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
        return false;
    }

  private:
    enum class In { Root, Datas, Frame, D, Landmark };

    // A value under a key this reader has no use for is skipped; one where a
    // known key or an array element stands stops the reader.
    bool Unknown() const {
        if (stack_.empty()) return false;
        switch (stack_.back()) {
            case In::Root:
                return key_ != "datas";
            case In::Frame:
                return key_ != "f" && key_ != "d";
            case In::Landmark:
                return key_ != "p" && key_ != "x" && key_ != "y" && key_ != "z";
            default:
                return false;
        }
    }
    bool Scalar() { return skip_ > 0 || Unknown(); }
    bool Number(double v, bool whole, std::int64_t i) {
        if (skip_ > 0 || Unknown()) return true;
        // A number outside every object (a bare number as the whole text) is no track.
        if (stack_.empty()) return false;
        In at = stack_.back();
        const bool inInt = whole && i >= INT32_MIN && i <= INT32_MAX;
        if (at == In::Frame && key_ == "f") {
            if (!inInt) return false;
            frame_.f = static_cast<int32_t>(i);
            return true;
        }
        if (at != In::Landmark) return false;
        if (key_ == "p") {
            if (!inInt || i < 0 || i >= kLandmarkCount) return false;
            pos_.p = static_cast<int32_t>(i);
            return true;
        }
        if (!(std::fabs(v) <= kMostCoordinate)) return false;
        const float f = static_cast<float>(v);
        (key_ == "x" ? pos_.x : key_ == "y" ? pos_.y : pos_.z) = f;
        return true;
    }

    PosDatas& track_;
    std::vector<In> stack_;
    std::string key_;
    int skip_ = 0;
    bool hasDatas_ = false, hasD_ = false;
    FrameData frame_;
    PosData pos_;
};

// The track as the tools write it, read straight from the text: the streaming
// reader above still spends most of its time in the general lexer (a string built
// a character at a time for every key and number). This one takes only the plain
// shape: an object whose one key is "datas", frames holding only "f" and "d",
// landmarks only "p", "x", "y" and "z", each key once, no escapes. Anything else,
// valid or not, it leaves to the streaming reader, so what it accepts reads
// exactly as there: the same numbers by the same rules (a whole number is read as
// an integer, "-0" too; a fraction or exponent is rounded to the nearest double,
// then to float).
class PlainTrackReader : engine::PlainJsonCursor {
  public:
    PlainTrackReader(const std::string& text, PosDatas& track)
        : PlainJsonCursor(text), track_(track) {}

    bool Read() {
        if (!Take('{') || Key() != Name::Datas || !Take(':') || !Take('[')) return false;
        if (!Take(']')) {
            do {
                if (!Frame()) return false;
            } while (Take(','));
        }
        if (!Take(']') || !Take('}')) return false;
        return AtEnd();
    }

  private:
    enum class Name { None, Datas, F, D, P, X, Y, Z };

    Name Key() {
        std::string_view k;
        if (!String(k)) return Name::None;
        if (k.size() == 1) switch (k[0]) {
                case 'f':
                    return Name::F;
                case 'd':
                    return Name::D;
                case 'p':
                    return Name::P;
                case 'x':
                    return Name::X;
                case 'y':
                    return Name::Y;
                case 'z':
                    return Name::Z;
                default:
                    return Name::None;
            }
        return k == "datas" ? Name::Datas : Name::None;
    }
    bool Frame() {
        if (!Take('{')) return false;
        FrameData frame;
        bool hasF = false, hasD = false;
        if (!Take('}')) {
            do {
                const Name k = Key();
                if (!Take(':')) return false;
                if (k == Name::F && !hasF) {
                    hasF = true;
                    double v;
                    bool whole;
                    std::int64_t i = 0;
                    if (!Number(whole, i, v) || !whole || i < INT32_MIN || i > INT32_MAX)
                        return false;
                    frame.f = static_cast<int32_t>(i);
                } else if (k == Name::D && !hasD) {
                    hasD = true;
                    if (!Take('[')) return false;
                    if (!Take(']')) {
                        do {
                            if (!Landmark(frame)) return false;
                        } while (Take(','));
                        if (!Take(']')) return false;
                    }
                } else {
                    return false;
                }
            } while (Take(','));
            if (!Take('}')) return false;
        }
        track_.datas.push_back(std::move(frame));
        return true;
    }
    bool Landmark(FrameData& frame) {
        if (!Take('{')) return false;
        PosData pos;
        unsigned seen = 0;
        if (!Take('}')) {
            do {
                const Name k = Key();
                const unsigned bit = 1u << static_cast<unsigned>(k);
                if (k < Name::P || (seen & bit) || !Take(':')) return false;
                seen |= bit;
                double v;
                bool whole;
                std::int64_t i = 0;
                if (!Number(whole, i, v)) return false;
                if (k == Name::P) {
                    if (!whole || i < 0 || i >= kLandmarkCount) return false;
                    pos.p = static_cast<int32_t>(i);
                    continue;
                }
                if (!(std::fabs(v) <= kMostCoordinate)) return false;
                (k == Name::X ? pos.x : k == Name::Y ? pos.y : pos.z) = static_cast<float>(v);
            } while (Take(','));
            if (!Take('}')) return false;
        }
        frame.d.push_back(pos);
        return true;
    }

    PosDatas& track_;
};

}  // namespace

std::optional<PosDatas> PosDatas::Parse(const std::string& text, const std::string& source,
                                        std::vector<std::string>* errors) {
    {
        PosDatas track;
        if (PlainTrackReader(text, track).Read()) {
            track.InitData();
            return track;
        }
    }
    {
        PosDatas track;
        TrackReader reader(track);
        if (nlohmann::json::sax_parse(text, &reader)) {
            track.InitData();
            return track;
        }
    }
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
