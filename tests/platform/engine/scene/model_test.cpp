// Models: a description builds its tree with skinned meshes bound to its own
// nodes; bad descriptions are refused with the reason; a bundle keeps models as
// templates. The rotation helpers the cameras and the pet rely on.
#include "platform/engine/scene/model.h"

#include <gtest/gtest.h>

#include "platform/engine/animation/animator.h"
#include "platform/engine/bundles/bundle.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/mesh.h"

namespace {

// Neck is a child of Head, yet the bone list names Neck first. The two orders differ on purpose,
// so a test can tell whether bones follow the list or the tree.
const char* kHair = R"({"name": "Hair9", "skin": "Mesh",
  "nodes": [{"name": "Head", "position": [0, 1.5, 0], "children": [{"name": "Neck"}]},
            {"name": "Mesh", "skinnedMesh": {"mesh": "Hair9", "bones": ["Neck", "Head"],
               "rootBone": "Head", "blendShapes": ["a", "b"],
               "materials": [{"name": "Hair9", "color": [0.5, 0.25, 1]}]}},
            {"name": "Pet", "animator": {"name": "P", "defaultState": "Idle",
               "parameters": [{"name": "animation", "type": "int"}],
               "clips": [{"name": "Idle", "length": 1}], "states": [{"name": "Idle", "clip": "Idle"}]}}]})";

TEST(Model, ADescriptionBuildsItsTreeWithBonesBoundToItsOwnNodes) {
    std::string error;
    auto d = engine::ModelDescriptor::Parse(kHair, &error, "hair");
    ASSERT_TRUE(d) << error;
    engine::Runtime rt;
    engine::Object* root = rt.Instantiate(d->AsTemplate("Skins/Hair9"));
    EXPECT_EQ(root->name(), "Hair9");
    auto* mr = root->GetComponent<engine::ModelRoot>();
    // ModelRoot's skin is the node that the description's "skin" entry names, here the one called
    // Mesh.
    ASSERT_TRUE(mr && mr->skin);
    auto* smr = mr->skin->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(smr);
    EXPECT_EQ(smr->BoneNames(), (std::vector<std::string>{"Neck", "Head"}));
    // bones[0] is Neck and bones[1] is Head, as in the list. Comparing object pointers also shows
    // that the bones are the instantiated nodes, linked as in the tree.
    EXPECT_EQ(smr->bones[0]->parent(), smr->bones[1].get());
    EXPECT_EQ(smr->rootBone.get(), smr->bones[1].get());
    EXPECT_EQ(smr->GetBlendShapeIndex("b"), 1);
    // An unknown shape name gives -1 rather than an error, so callers have to check before using
    // the index.
    EXPECT_EQ(smr->GetBlendShapeIndex("c"), -1);
    smr->SetBlendShapeWeight(7, 10);  // out of range: nothing
    smr->SetBlendShapeWeight(1, 40);
    EXPECT_EQ(smr->WeightOf("b"), 40);
    // The description gives three colour numbers; alpha is filled in as 1.
    EXPECT_EQ(smr->sharedMaterials().front()->GetColor("_Color"),
              (engine::Color{0.5f, 0.25f, 1, 1}));
    auto* animator = engine::FindDeep(*root, "Pet")->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->HasParameter("animation"));
}

TEST(Model, ABadDescriptionIsRefusedWithTheReason) {
    // Each entry pairs a description with a piece of the message it must produce. Matching a
    // fragment leaves the rest of the wording free to change.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"nodes": [{"position": [0, 0, 0]}]})", "nodes[0].name: missing"},
        {R"({"nodes": [{"name": "M", "skinnedMesh": {"bones": ["Nope"]}}]})",
         "bone \"Nope\" names no node"},
        {R"({"skin": "Gone", "nodes": [{"name": "M"}]})", "\"Gone\" names no node"},
        {R"({"nodes": [{"name": "M", "position": [0, 0]}]})", "a list of three numbers"},
        {R"({"nodes": [{"name": "M", "animator": {"states": 3}}]})", "not an animator controller"},
    };
    for (auto& [text, why] : cases) {
        std::string error;
        auto d = engine::ModelDescriptor::Parse(text, &error, "m");
        // This case is picked out by its expected message, so changing that string in the table
        // means changing it here too.
        if (std::string(why) == "a list of three numbers") {
            EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
            continue;  // a bad number keeps its default; the model stands
        }
        // Unlike a bad position, these faults leave no usable model, so Parse gives an empty
        // result as well as the message.
        EXPECT_FALSE(d) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
    // A pose that is no list at all: the list's type line, then the count's.
    std::string error;
    // Parse succeeds and still fills error. A caller that treats a non-empty error as failure
    // would reject models that loaded with defaults.
    EXPECT_TRUE(engine::ModelDescriptor::Parse(R"({"nodes": [{"name": "M", "scale": "big"}]})",
                                               &error, "m"));
    EXPECT_NE(error.find("nodes[0].scale: expected an array, found \"big\""), std::string::npos)
        << error;
    EXPECT_NE(error.find("nodes[0].scale: expected a list of three numbers, found \"big\""),
              std::string::npos)
        << error;
    // Builds 200 nodes, each inside the children list of the one before. The second loop closes
    // each list and node, so the JSON is well formed and only its depth can be the reason for
    // refusal.
    std::string deep = "{\"nodes\": [";
    for (int i = 0; i < 200; ++i) deep += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < 200; ++i) deep += "]}";
    deep += "]}";
    // Cleared because the earlier parse left text in it, and the check below should see only this
    // parse's message.
    error.clear();
    EXPECT_FALSE(engine::ModelDescriptor::Parse(deep, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
}

// A skinned triangle over two bones and a plain mesh, with one blend shape.
std::string GeometryModel(const std::string& triangles, const std::string& weights,
                          const std::string& deltas = "[[2, 0, 0.5, 0]]") {
    // The arguments are pasted in as raw JSON, so a caller can pass a wrong type as easily as a
    // list. The first normal has length 2 to show that normals are rescaled. A delta entry holds a
    // vertex index and three offsets: the default moves vertex 2 by (0, 0.5, 0).
    return R"({"name": "G", "skin": "M",
  "nodes": [{"name": "A", "position": [0, 1, 0]}, {"name": "B", "position": [0, 2, 0]},
            {"name": "M", "skinnedMesh": {"mesh": "M", "bones": ["A", "B"], "blendShapes": ["grow"],
               "vertices": [0, 1, 0, 1, 1, 0, 0, 2, 0], "normals": [0, 0, -2, 0, 0, -1, 0, 0, -1],
               "triangles": )" +
           triangles + R"(, "boneWeights": )" + weights + R"(, "blendShapeDeltas": )" + deltas +
           R"(}}]})";
}

TEST(Model, AMeshsGeometryIsBoundToItsBonesWhereTheyStand) {
    std::string error;
    // Weights come as pairs of bone index and weight. Vertex 1 has [0, 3, 1, 1], which is bone 0
    // with 3 and bone 1 with 1, so dividing by their sum of 4 gives 0.75 and 0.25.
    auto d = engine::ModelDescriptor::Parse(
        GeometryModel("[0, 1, 2]", "[[0, 1], [0, 3, 1, 1], [1, 2]]"), &error, "g");
    ASSERT_TRUE(d) << error;
    engine::Runtime rt;
    engine::Object* root = rt.Instantiate(d->AsTemplate("G"));
    root->transform().localPosition = {5, 0, 0};  // where the model stands is not the binding
    auto* smr =
        root->GetComponent<engine::ModelRoot>()->skin->GetComponent<engine::SkinnedMeshRenderer>();
    const engine::Mesh& m = *smr->sharedMesh();
    ASSERT_EQ(m.vertices.size(), 3u);
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.normals[0], (engine::Vector3{0, 0, -1}));  // normalised
    ASSERT_EQ(m.boneWeights.size(), 3u);
    EXPECT_FLOAT_EQ(m.boneWeights[1].weight[0], 0.75f);  // weights add up to 1
    EXPECT_FLOAT_EQ(m.boneWeights[1].weight[1], 0.25f);
    // A single weight of 2 is divided by itself, so one bone gets full influence whatever number
    // was written.
    EXPECT_FLOAT_EQ(m.boneWeights[2].weight[0], 1.0f);
    ASSERT_EQ(m.bindPoses.size(), 2u);
    // Bone B stands at (0, 2, 0) and node M at the origin, so the pose is B's own position. Moving
    // the root to x = 5 must not show up in it.
    EXPECT_EQ(m.bindPoses[1].position, (engine::Vector3{0, 2, 0}));  // in the mesh's own space
    ASSERT_EQ(m.blendShapeDeltas.size(), 1u);
    EXPECT_EQ(m.blendShapeDeltas[0][2], (engine::Vector3{0, 0.5f, 0}));
    // Vertices that no delta entry names get a zero offset, so the delta list is as long as the
    // vertex list.
    EXPECT_EQ(m.blendShapeDeltas[0][0], (engine::Vector3{}));
}

TEST(Model, AMeshWithBadIndicesOrWeightsIsRefusedWithTheReason) {
    // A valid weight list for the three vertices. Cases use it when the fault lies elsewhere, so
    // each row is meant to break one rule only.
    const std::string ok = "[[0, 1], [0, 1], [1, 1]]";
    // In the first row, "index 2" is the place in the triangle list, not the vertex number: the
    // entry there is 3, while the vertices run from 0 to 2. The 1.5 row shows that a fractional
    // index is refused, not rounded.
    const struct {
        std::string triangles, weights, deltas;
        const char* why;
    } cases[] = {
        {"[0, 1, 3]", ok, "[]", "index 2 names no vertex"},
        {"[0, 1, -1]", ok, "[]", "names no vertex"},
        {"[0, 1, 1.5]", ok, "[]", "names no vertex"},
        {"[0, 1]", ok, "[]", "not three indices per triangle"},
        {"[0, 1, 2]", "[[0, 1], [0, 1]]", "[]", "not one entry per vertex"},
        {"[0, 1, 2]", "[[0, 1], [2, 1], [1, 1]]", "[]", "follows a bone the mesh does not name"},
        {"[0, 1, 2]", "[[0, 1], [0, -1, 1, 2], [1, 1]]", "[]", "a weight below 0"},
        {"[0, 1, 2]", "[[0, 0], [0, 1], [1, 1]]", "[]", "no weight"},
        {"[0, 1, 2]", "[[0], [0, 1], [1, 1]]", "[]", "not pairs of a bone and a weight"},
        {"[0, 1, 2]", ok, "[[7, 0, 1, 0]]", "a delta of no vertex"},
        {"[0, 1, 2]", ok, "[[0, 0, 1, 0], [1, 0, 1, 0]]", "more delta lists than blend shapes"},
        {"\"x\"", ok, "[]", "a list of numbers"},
        {"[0, 1, 1e60]", ok, "[]", "out of range"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto d = engine::ModelDescriptor::Parse(GeometryModel(c.triangles, c.weights, c.deltas),
                                                &error, "g");
        // Bad geometry refuses the whole model, unlike a bad position or scale, which falls back
        // to its default.
        EXPECT_FALSE(d) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.why << ": " << error;
    }
    std::string error;
    // The geometry sits under "mesh" rather than "skinnedMesh", and a mesh of that kind may not
    // carry bones or bone weights.
    EXPECT_FALSE(engine::ModelDescriptor::Parse(
        R"({"nodes": [{"name": "P", "mesh": {"bones": ["P"], "vertices": [0, 0, 0], "boneWeights": [[0, 1]]}}]})",
        &error));
    EXPECT_NE(error.find("a plain mesh follows no bones"), std::string::npos) << error;
    EXPECT_FALSE(engine::ModelDescriptor::Parse(
        R"({"nodes": [{"name": "P", "mesh": {"triangles": [0, 1, 2]}}]})", &error));
    EXPECT_NE(error.find("given without vertices"), std::string::npos) << error;
}

TEST(Model, ABundleKeepsModelsAndTheWriterRefusesBadOnes) {
    engine::BundleWriter w;
    std::string error;
    ASSERT_TRUE(w.AddModel("Skins/Hair9", kHair, &error)) << error;
    // The refused model must not spoil the writer: the bundle written below still opens and holds
    // the good one.
    EXPECT_FALSE(w.AddModel("Skins/Bad", "{\"skin\": \"x\"}", &error));
    EXPECT_NE(error.find("model unreadable"), std::string::npos);
    auto b = engine::Bundle::Open(w.Write(), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->Find("Skins/Hair9")->kind, engine::BundleAssetKind::Model);
    auto asset = b->LoadAsset("Skins/Hair9");
    // tpl is only a borrowed pointer into asset, so asset has to stay alive while tpl is used.
    auto* tpl = dynamic_cast<engine::TemplateAsset*>(asset.get());
    ASSERT_TRUE(tpl);
    engine::Runtime rt;
    EXPECT_TRUE(rt.Instantiate(tpl->tpl)->GetComponent<engine::ModelRoot>());
}

TEST(Rotation, EulerAnglesComeBackFromTheirRotation) {
    // Pitch stays short of 90 degrees either way, where yaw and roll stop being unique, so the
    // angles can be compared one by one. Signs must survive too: -45 has to come back as -45, not
    // 315.
    const engine::Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-45, 170, 5}, {80, -90, -20}};
    for (auto e : cases) {
        auto back = engine::Quaternion::Euler(e.x, e.y, e.z).EulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
    auto q = engine::Quaternion::LookRotation({1, 0, 1});
    EXPECT_NEAR(q.EulerAngles().y, 45, 1e-3f);
    // A zero vector has no direction to look in, so the answer is no rotation.
    EXPECT_EQ(engine::Quaternion::LookRotation({0, 0, 0}), engine::Quaternion::identity());
    auto a = engine::Quaternion::Euler(0, 0, 0), b = engine::Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(engine::Quaternion::Lerp(a, b, 1), b.Normalized());
    EXPECT_EQ(engine::Quaternion::Lerp(a, b, 0), a);
    // Halfway is the one point between the ends where a normalised linear blend gives exactly half
    // the angle. Other fractions would not be proportional.
    EXPECT_NEAR(engine::Quaternion::Lerp(a, b, 0.5f).EulerAngles().y, 45, 1e-3f);
}

}  // namespace
