#pragma once
// Face animation of the headless engine: a clip player holding named clips (one
// plays at a time, the engine's legacy animation component) and a mesh with
// blend-shape weights. A face clip may carry blend-shape weights by name, which
// the player puts on a BlendShapeMesh of its own object when the clip starts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

struct FaceClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::map<std::string, float> weights;  // blend shape name -> weight 0..100
};

/// A set of face clips, read from JSON: {"clips": [{"name": "Face_Idle", "length": 2,
/// "loop": true, "weights": {"mouth_smile": 30}}, ...]}.
class FaceClipSet {
  public:
    /// Parses a set. A clip without a name gives nullptr; a length, flag or weight of
    /// the wrong type takes its default (a weight is left out). `error` gets every
    /// problem, one per line as "<source>: <path>: <what>" ("" when none), also when a
    /// set is returned.
    static std::shared_ptr<const FaceClipSet> Parse(const std::string& json, std::string* error,
                                                    const std::string& source = "");
    /// Reads and parses a file (the path is the source of the errors); results are
    /// cached by path, so the problems of a file are reported by the first load only.
    static std::shared_ptr<const FaceClipSet> LoadFile(const std::string& path, std::string* error);
    std::vector<FaceClip> clips;
};

/// Plays one named clip at a time; time advances at Stage::Animators.
class ClipPlayer : public Component {
  public:
    void AddClip(const FaceClip& clip) { clips_[clip.name] = clip; }
    void AddClips(const FaceClipSet& set);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    /// The clip by name, or nullptr.
    const FaceClip* GetClip(const std::string& name) const;
    /// Makes a clip the player's clip (false when it has no clip of that name).
    bool SetClip(const std::string& name);
    const std::string& clip() const { return clip_; }
    /// Plays the player's clip from its start; false when there is none.
    bool Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    /// How many times a clip was started (the status and tests read it).
    long long playCount() const { return playCount_; }
    size_t clipCount() const { return clips_.size(); }

    void Advance(float dt);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<std::string, FaceClip> clips_;
    std::string clip_;
    // The current clip's entry: clips are only ever added, and an entry keeps its
    // place, so the playback need not look it up by name every frame.
    const FaceClip* current_ = nullptr;
    bool playing_ = false;
    float time_ = 0;
    long long playCount_ = 0;
    int hook_ = 0;
};

/// A skinned mesh reduced to its blend shapes: named, indexed weights (0..100).
class BlendShapeMesh : public Component {
  public:
    /// Adds a shape; returns its index.
    int AddBlendShape(const std::string& name);
    int blendShapeCount() const { return static_cast<int>(names_.size()); }
    /// The index of a named shape, or -1.
    int GetBlendShapeIndex(const std::string& name) const;
    /// Out-of-range indices are ignored (the engine logs them).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    /// How often weights were set (the blink test counts frames through it).
    long long setCount() const { return setCount_; }

  private:
    std::vector<std::string> names_;
    std::vector<float> weights_;
    long long setCount_ = 0;
};

}  // namespace engine
