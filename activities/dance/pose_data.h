#pragma once
// The recorded pose tracks of the dance room: for each frame, the positions of up
// to 33 body landmarks as a video decoder found them. A track file is UTF-8 JSON:
//   {"datas": [{"f": 1, "d": [{"p": 0, "x": 512.0, "y": 300.5, "z": -0.2}, ...]}, ...]}
// with frames numbered from 1 in any order, landmark ids 0..32, other keys ignored.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The 33 landmark names by id, as the body model of the decoder numbers them.
inline constexpr int kLandmarkCount = 33;
extern const std::array<const char*, kLandmarkCount> kLandmarkNames;
/// The id of the landmark named `name`, or -1.
int LandmarkId(std::string_view name);

/// One landmark of one frame.
struct PosData {
    int32_t p = 0;
    float x = 0, y = 0, z = 0;
};

/// The landmarks of one frame; the lookup by landmark id is built by InitData.
struct FrameData {
    int32_t f = 0;
    std::vector<PosData> d;

    /// Fills the lookup; a landmark listed twice keeps its last entry.
    void InitData();
    /// The landmark with id `id` (0..32), or none.
    const PosData* GetPosData(int id) const {
        return id >= 0 && id < kLandmarkCount && slot_[static_cast<size_t>(id)] >= 0
                   ? &d[static_cast<size_t>(slot_[static_cast<size_t>(id)])]
                   : nullptr;
    }
    /// The landmark named `posName`, or none.
    const PosData* GetPosData(const std::string& posName) const;

  private:
    std::array<int32_t, kLandmarkCount> slot_ = Empty();  // index into d, -1: missing
    static constexpr std::array<int32_t, kLandmarkCount> Empty() {
        std::array<int32_t, kLandmarkCount> a{};
        a.fill(-1);
        return a;
    }
};

/// A whole track; `frameDic` (frame number to frame) is built by InitData.
struct PosDatas {
    std::vector<FrameData> datas;
    std::map<int32_t, size_t> frameDic;  // index into datas

    /// Fills the maps; of two frames with the same number the later one counts.
    void InitData();
    /// The frame numbered `frame`, or none.
    const FrameData* GetFrameData(int32_t frame) const;
    /// The highest frame number (0 for a track without frames).
    int32_t LastFrameNumber() const;

    /// Reads a track's text. A text that is not JSON, a value of the wrong type, a
    /// landmark id outside 0..32 or a coordinate that is no number within
    /// ±kMostCoordinate
    /// gives none, with each reason in `errors` ("<source>: datas[3].d[0].p: ...").
    /// Missing keys take their zero value. The maps are built.
    static std::optional<PosDatas> Parse(const std::string& text, const std::string& source,
                                         std::vector<std::string>* errors);
};

/// The largest coordinate a track may hold (image units are thousands at most).
inline constexpr float kMostCoordinate = 1e6f;
