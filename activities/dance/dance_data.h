#pragma once
// One dance track: where its file and audio are, how many frames it has at what
// rate, and its parsed frames. Tracks 0 to 2 are built in (191 frames at 30 per
// second, in the dance folder); later ones were imported from videos and keep
// their numbers under "TotalFrame"/"FrameRate"/"AudioPath"/"DancePath" + index,
// written directly in the preference store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/dance/pose_data.h"

class DanceData {
  public:
    static constexpr int kBuiltInTracks = 3;
    static constexpr int kBuiltInFrames = 191;
    static constexpr int kBuiltInFrameRate = 30;

    explicit DanceData(int idx) : index(idx) {}

    /// The dance folder: the persistent data folder + "/DanceDatas" ("" without one).
    static std::string DanceDataDir();
    /// The built-in file of track `i` in the dance folder.
    static std::string BuiltInPath(int i);

    /// Fills the record for `index` and parses its file.
    void ReadData();
    /// Keeps and stores an imported track's four values, then reads and parses its file.
    void SaveData(int totalFrame, int frameRate, const std::string& dancePath,
                  const std::string& audioPath);
    /// Parses `data`; a track that cannot be read stays unparsed, its reasons in `errors`.
    void DecodeData();
    /// Parsed with at least one frame, a positive frame rate and frame count.
    bool Playable() const;

    int32_t index;
    std::string data;
    std::shared_ptr<const PosDatas> posDatas;
    std::string dancePath;
    std::string audioPath;
    int32_t totalFrame = 0;
    int32_t frameRate = 0;
    /// Why the track is not playable (empty when it is, or before reading).
    std::vector<std::string> errors;

  private:
    void LoadAndDecode();
};
