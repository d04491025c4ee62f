// Model descriptions (ModelDescriptor::Parse), then each accepted model built, its
// skinned meshes' bones, shapes and geometry read, and the model drawn.
#include "fuzz/fuzz_check.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/mesh.h"
#include "platform/engine/scene/model.h"

// Parses the input as a model description, instantiates an accepted one, walks its objects for
// skinned meshes and draws one frame. The runtime and camera are made once and kept for later
// inputs, so each model's root is destroyed at the end to keep it out of the next input's scene.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime* rt = new engine::Runtime();
    // Must come after rt, because the initialiser creates the camera's object in that runtime.
    static engine::Camera* cam = [] {
        engine::Object* o = rt->CreateObject("Camera");
        o->transform().localPosition = {0, 1, -3};
        return o->AddComponent<engine::Camera>();
    }();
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
            if (const engine::Mesh* m = smr->sharedMesh().get()) {
                for (auto& s : m->blendShapes)
                    smr->SetBlendShapeWeight(smr->GetBlendShapeIndex(s), 50);
                // The sign is tested before the cast, as a negative index would turn into a huge
                // unsigned one.
                for (int i : m->triangles)
                    FuzzCheck(i >= 0 && static_cast<size_t>(i) < m->vertices.size(),
                              "every triangle names a vertex");
                // A slot with zero weight may hold any bone number. In a slot that counts, bone -1
                // casts to a huge value and fails the comparison.
                for (const auto& w : m->boneWeights)
                    for (int k = 0; k < 4; ++k)
                        FuzzCheck(
                            w.weight[k] == 0 || static_cast<size_t>(w.bone[k]) < smr->bones.size(),
                            "every weight names a bone");
            }
            smr->materials();
        }
    engine::RenderTexture target(16, 16);
    engine::SoftwareRenderer::DrawScene(*rt, *cam, target);
    rt->DestroyImmediate(root);
    return 0;
}
