#pragma once
// The track being played, and the lookup that turns a landmark of a frame into a
// point in the model's space.
#include <map>
#include <memory>
#include <string>

#include "activities/dance/pose_data.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

class PosManager : public engine::Component {
  public:
    /// Landmark id to name, filled by InitIntTo_P.
    static inline std::map<int, std::string> IntTo_P;
    static void InitIntTo_P();

    /// Makes `track` the current one.
    void FlushData(std::shared_ptr<const PosDatas> track);
    const PosDatas* track() const { return track_.get(); }

    /// The landmark of file frame `frame` + 1 (playback frames count from 0), or none.
    const PosData* GetPosDataByFrameAndName(int frame, const std::string& posName) const;
    const PosData* GetPosDataByFrameAndId(int frame, int landmark) const;
    /// That landmark's z, or 0 when missing.
    float Get_ZBy_P(int index, const std::string& Pname) const;
    /// The landmark mirrored into the model's axes, its depth taken relative to the
    /// torso and damped: (-x, -y, -(c + z / 2.5)); (0, 0, 0) when missing.
    engine::Vector3 GetPosition(int Frame, const std::string& Name) const;
    engine::Vector3 GetPosition(int Frame, int landmark) const;

    /// One frame's landmarks with its torso depth found once: a step asks for
    /// two dozen landmarks of the same frame, and each one's depth is taken
    /// relative to the same four.
    struct Frame {
        const FrameData* data = nullptr;
        float torsoDepth = 0;
        /// As GetPosition for this frame.
        engine::Vector3 Position(int landmark) const {
            const PosData* p = data ? data->GetPosData(landmark) : nullptr;
            if (!p) return {};
            return {-p->x, -p->y, -(torsoDepth + p->z / 2.5f)};
        }
    };
    Frame FrameOf(int frame) const;

  private:
    /// The track's frame for playback frame `frame` (the last one asked is kept, as
    /// a step asks for each joint of the same frame).
    const FrameData* FrameAt(int frame) const;
    std::shared_ptr<const PosDatas> track_;
    mutable int lastFrame_ = -1;
    mutable const FrameData* lastFrameData_ = nullptr;
};
