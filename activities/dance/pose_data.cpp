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
class PlainTrackReader {
  public:
    PlainTrackReader(const std::string& text, PosDatas& track)
        : p_(text.data()), end_(text.data() + text.size()), track_(track) {}

    bool Read() {
        if (!Expect('{') || Key() != Name::Datas || !Expect(':') || !Expect('[')) return false;
        if (!Peek(']')) {
            do {
                if (!Frame()) return false;
            } while (Peek(','));
        }
        if (!Expect(']') || !Expect('}')) return false;
        Space();
        return p_ == end_;
    }

  private:
    enum class Name { None, Datas, F, D, P, X, Y, Z };

    void Space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Expect(char c) {
        Space();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    // Takes `c` when it comes next.
    bool Peek(char c) {
        Space();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    Name Key() {
        Space();
        if (p_ == end_ || *p_ != '"') return Name::None;
        const char* start = ++p_;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
        if (p_ == end_ || *p_ != '"') return Name::None;
        const std::string_view k(start, static_cast<size_t>(p_ - start));
        ++p_;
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
    // A JSON number, strictly as the grammar writes it; `whole` when it has no
    // fraction and no exponent (then `i` holds it; very long ones are left out).
    // A short fraction is its digits over a power of ten, both exact as doubles,
    // so the one division rounds it as a full reader would; other forms go to one.
    bool Number(double& v, bool& whole, std::int64_t& i) {
        Space();
        const char* start = p_;
        const char* q = p_;
        auto digit = [&](const char* at) { return at < end_ && *at >= '0' && *at <= '9'; };
        const bool negative = q < end_ && *q == '-';
        if (negative) ++q;
        if (!digit(q)) return false;
        std::uint64_t m = 0;
        int digits = 0;
        if (*q == '0') {
            ++q;
        } else {
            for (; digit(q); ++q, ++digits) m = m * 10 + static_cast<std::uint64_t>(*q - '0');
        }
        whole = true;
        int fraction = 0;
        if (q < end_ && *q == '.') {
            whole = false;
            ++q;
            if (!digit(q)) return false;
            for (; digit(q); ++q, ++fraction) m = m * 10 + static_cast<std::uint64_t>(*q - '0');
        }
        bool exponent = false;
        if (q < end_ && (*q == 'e' || *q == 'E')) {
            whole = false;
            exponent = true;
            ++q;
            if (q < end_ && (*q == '+' || *q == '-')) ++q;
            if (!digit(q)) return false;
            while (digit(q)) ++q;
        }
        p_ = q;
        // Up to 18 digits cannot overflow the sum above.
        if (whole) {
            if (digits > 18) return false;
            i = negative ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
            v = static_cast<double>(i);
            return true;
        }
        constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (!exponent && digits + fraction <= 18 && m <= (std::uint64_t{1} << 53) &&
            fraction <= 22) {
            const double r = static_cast<double>(m) / kPowers[fraction];
            v = negative ? -r : r;
            return true;
        }
        auto [at, ec] = std::from_chars(start, q, v);
        return ec == std::errc() && at == q;
    }
    bool Frame() {
        if (!Expect('{')) return false;
        FrameData frame;
        bool hasF = false, hasD = false;
        if (!Peek('}')) {
            do {
                const Name k = Key();
                if (!Expect(':')) return false;
                if (k == Name::F && !hasF) {
                    hasF = true;
                    double v;
                    bool whole;
                    std::int64_t i = 0;
                    if (!Number(v, whole, i) || !whole || i < INT32_MIN || i > INT32_MAX)
                        return false;
                    frame.f = static_cast<int32_t>(i);
                } else if (k == Name::D && !hasD) {
                    hasD = true;
                    if (!Expect('[')) return false;
                    if (!Peek(']')) {
                        do {
                            if (!Landmark(frame)) return false;
                        } while (Peek(','));
                        if (!Expect(']')) return false;
                    }
                } else {
                    return false;
                }
            } while (Peek(','));
            if (!Expect('}')) return false;
        }
        track_.datas.push_back(std::move(frame));
        return true;
    }
    bool Landmark(FrameData& frame) {
        if (!Expect('{')) return false;
        PosData pos;
        unsigned seen = 0;
        if (!Peek('}')) {
            do {
                const Name k = Key();
                const unsigned bit = 1u << static_cast<unsigned>(k);
                if (k < Name::P || (seen & bit) || !Expect(':')) return false;
                seen |= bit;
                double v;
                bool whole;
                std::int64_t i = 0;
                if (!Number(v, whole, i)) return false;
                if (k == Name::P) {
                    if (!whole || i < 0 || i >= kLandmarkCount) return false;
                    pos.p = static_cast<int32_t>(i);
                    continue;
                }
                if (!(std::fabs(v) <= kMostCoordinate)) return false;
                (k == Name::X ? pos.x : k == Name::Y ? pos.y : pos.z) = static_cast<float>(v);
            } while (Peek(','));
            if (!Expect('}')) return false;
        }
        frame.d.push_back(pos);
        return true;
    }

    const char* p_;
    const char* end_;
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
