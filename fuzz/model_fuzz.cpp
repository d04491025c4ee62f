// Model descriptions (ModelDescriptor::Parse), then each accepted model built and
// its skinned meshes' bones and shapes read.
#include "fuzz/fuzz_check.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/scene/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime* rt = new engine::Runtime();
    std::string error;
    auto model = engine::ModelDescriptor::Parse(FuzzText(data, size), &error, "fuzz");
    if (!model) {
        FuzzCheck(!error.empty(), "a refused model has a reason");
        return 0;
    }
    engine::Object* root = rt->Instantiate(model->AsTemplate("Fuzz"));
    FuzzCheck(root->GetComponent<engine::ModelRoot>() != nullptr, "a built model has its root");
    for (engine::Object* o : engine::DescendantsDepthFirst(*root))
        if (auto* smr = o->GetComponent<engine::SkinnedMeshRenderer>()) {
            for (auto& b : smr->bones) FuzzCheck(static_cast<bool>(b), "every bone is bound");
            if (smr->sharedMesh())
                for (auto& s : smr->sharedMesh()->blendShapes)
                    smr->SetBlendShapeWeight(smr->GetBlendShapeIndex(s), 50);
            smr->materials();
        }
    rt->DestroyImmediate(root);
    return 0;
}
