// Face clip sets (FaceClipSet::Parse), then each clip played for a few frames on
// a face with blend shapes of the clip's names.
#include "fuzz/fuzz_check.h"
#include "platform/engine/animation/face.h"
#include "platform/engine/core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime* rt = new engine::Runtime();
    std::string error;
    auto set = engine::FaceClipSet::Parse(FuzzText(data, size), &error);
    if (!set) {
        FuzzCheck(!error.empty(), "a refused clip set has a reason");
        return 0;
    }
    engine::Object* obj = rt->CreateObject("Face");
    auto* mesh = obj->AddComponent<engine::BlendShapeMesh>();
    auto* player = obj->AddComponent<engine::ClipPlayer>();
    player->AddClips(*set);
    for (auto& clip : set->clips)
        for (auto& [shape, weight] : clip.weights) mesh->AddBlendShape(shape);
    for (auto& clip : set->clips) {
        FuzzCheck(player->SetClip(clip.name) && player->Play(), "every clip plays");
        for (int frame = 0; frame < 4; ++frame) player->Advance(frame == 2 ? 3.0f : 1.0f / 60.0f);
    }
    rt->DestroyImmediate(obj);
    return 0;
}
