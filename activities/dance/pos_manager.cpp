#include "activities/dance/pos_manager.h"

#include <limits>

#include "framework/core/mlog.h"

void PosManager::InitIntTo_P() {
    IntTo_P.clear();
    for (int i = 0; i < kLandmarkCount; ++i) IntTo_P[i] = kLandmarkNames[static_cast<size_t>(i)];
}

void PosManager::FlushData(std::shared_ptr<const PosDatas> track) {
    track_ = std::move(track);
    MLog::Log("FlushDataSuccess");
}

const PosData* PosManager::GetPosDataByFrameAndName(int frame, const std::string& posName) const {
    if (!track_ || frame < 0 || frame == std::numeric_limits<int>::max()) return nullptr;
    const FrameData* f = track_->GetFrameData(frame + 1);
    return f ? f->GetPosData(posName) : nullptr;
}

float PosManager::Get_ZBy_P(int index, const std::string& Pname) const {
    const PosData* p = GetPosDataByFrameAndName(index, Pname);
    return p ? p->z : 0.0f;
}

engine::Vector3 PosManager::GetPosition(int Frame, const std::string& Name) const {
    const PosData* p = GetPosDataByFrameAndName(Frame, Name);
    if (!p) return {};
    const float rightHip = Get_ZBy_P(Frame, "RIGHT_HIP");
    const float leftHip = Get_ZBy_P(Frame, "LEFT_HIP");
    const float rightShoulder = Get_ZBy_P(Frame, "RIGHT_SHOULDER");
    const float leftShoulder = Get_ZBy_P(Frame, "LEFT_SHOULDER");
    const float c = ((rightHip + leftHip) / 2 + (rightShoulder + leftShoulder) / 2) / 2;
    return {-p->x, -p->y, -(c + p->z / 2.5f)};
}
