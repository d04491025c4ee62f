// Pose tracks (PosDatas::Parse), then the parsed track played on the dance model
// for a few physics steps: nothing reaches a joint or bone that is not finite.
#include <cmath>

#include "activities/dance/dance_data.h"
#include "activities/dance/dance_room_manager.h"
#include "fuzz/fuzz_check.h"
#include "platform/engine/core/runtime.h"

namespace {
// False for NaN and for either infinity, in whichever component it appears.
bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Checks a parsed track's frame index and landmark ids, then plays it and checks the resulting
// joints. The runtime and the dance player are made on the first input and reused by later ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime* rt = [] {
        auto* r = new engine::Runtime();
        // Registered before play's initialiser runs, which instantiates the room by name.
        DanceRoomManager::RegisterTemplates();
        return r;
    }();
    static UpdateModlePos* play = [] {
        engine::Object* room = rt->Instantiate("DanceRoomManager");
        UpdateModlePos* p = room->GetComponent<DanceRoomManager>()->updateModlePos.get();
        p->InitGroup();
        return p;
    }();
    std::vector<std::string> errors;
    auto track = PosDatas::Parse(FuzzText(data, size), "fuzz", &errors);
    if (!track) {
        FuzzCheck(!errors.empty(), "a refused track has a reason");
        return 0;
    }
    FuzzCheck(errors.empty(), "a parsed track has no errors");
    // The bound is tested first, so datas is not indexed out of range.
    for (auto& [number, index] : track->frameDic)
        FuzzCheck(index < track->datas.size() && track->datas[index].f == number,
                  "frames by number");
    for (const FrameData& frame : track->datas)
        for (const PosData& pos : frame.d)
            FuzzCheck(pos.p >= 0 && pos.p < kLandmarkCount, "landmark ids");

    DanceData dance(3);
    // Moves the frames out of track; from here on they are read through dance.posDatas.
    dance.posDatas = std::make_shared<const PosDatas>(std::move(*track));
    dance.frameRate = 30;
    // Caps long tracks: a last frame number of 9000 becomes 40. At 30 frames a second that is
    // about 1.33 s, and the 45 steps below cover 1.5 s, so play runs past the end.
    dance.totalFrame = std::min<int32_t>(dance.posDatas->LastFrameNumber(), 40);
    if (!play->FlushData(dance)) return 0;
    play->ShowDance();
    for (int i = 0; i < 45; ++i) rt->Step(1.0f / 30);
    play->PauseDance();
    for (const JointPoint& j : *play->jointPoints) {
        FuzzCheck(Finite(j.Pos3D), "joint positions are finite");
        if (j.Transform) FuzzCheck(Finite(j.Transform->transform().position()), "bones are finite");
    }
    return 0;
}
