/*
 * Looks landmarks up in the current pose track by playback frame. The calls by name turn the name
 * into an id, and every lookup goes through FrameAt, which keeps the last frame it found.
 * FlushData has to bring a track first; until then lookups give null or zero.
 */
#include "activities/dance/pos_manager.h"

#include <limits>

#include "framework/core/mlog.h"

void PosManager::InitIntTo_P() {
    IntTo_P.clear();
    for (int i = 0; i < kLandmarkCount; ++i) IntTo_P[i] = kLandmarkNames[static_cast<size_t>(i)];
}

void PosManager::FlushData(std::shared_ptr<const PosDatas> track) {
    track_ = std::move(track);
    // The kept pointer leads into the old track, so it is dropped with it.
    lastFrame_ = -1;
    lastFrameData_ = nullptr;
    MLog::Log("FlushDataSuccess");
}

const FrameData* PosManager::FrameAt(int frame) const {
    // The largest int is refused because frame + 1 would overflow.
    if (!track_ || frame < 0 || frame == std::numeric_limits<int>::max()) return nullptr;
    if (frame != lastFrame_) {
        lastFrameData_ = track_->GetFrameData(frame + 1);
        lastFrame_ = frame;
    }
    return lastFrameData_;
}

const PosData* PosManager::GetPosDataByFrameAndName(int frame, const std::string& posName) const {
    return GetPosDataByFrameAndId(frame, LandmarkId(posName));
}

const PosData* PosManager::GetPosDataByFrameAndId(int frame, int landmark) const {
    const FrameData* f = FrameAt(frame);
    return f ? f->GetPosData(landmark) : nullptr;
}

float PosManager::Get_ZBy_P(int index, const std::string& Pname) const {
    const PosData* p = GetPosDataByFrameAndName(index, Pname);
    return p ? p->z : 0.0f;
}

engine::Vector3 PosManager::GetPosition(int Frame, const std::string& Name) const {
    return GetPosition(Frame, LandmarkId(Name));
}

engine::Vector3 PosManager::GetPosition(int Frame, int landmark) const {
    return FrameOf(Frame).Position(landmark);
}

PosManager::Frame PosManager::FrameOf(int frame) const {
    const FrameData* f = FrameAt(frame);
    if (!f) return {};
    auto zOf = [f](int id) {
        const PosData* q = f->GetPosData(id);
        return q ? q->z : 0.0f;
    };
    static const int kRightHip = LandmarkId("RIGHT_HIP"), kLeftHip = LandmarkId("LEFT_HIP"),
                     kRightShoulder = LandmarkId("RIGHT_SHOULDER"),
                     kLeftShoulder = LandmarkId("LEFT_SHOULDER");
    // The mean of the hip mean and the shoulder mean: hips at -0.2 and -0.4 with shoulders at -0.5
    // and -0.7 give (-0.3 + -0.6) / 2 = -0.45.
    const float c =
        ((zOf(kRightHip) + zOf(kLeftHip)) / 2 + (zOf(kRightShoulder) + zOf(kLeftShoulder)) / 2) / 2;
    return {f, c};
}
