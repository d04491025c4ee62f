/*
 * Mirrors the running stacking game into scene objects. Build puts the camera and this view on one
 * object, adds two sibling objects for the stack and for her, and keeps handles to both. From then
 * on OnPreRender does the work: it reads the blocks, her height and the camera rig from the game
 * and writes them to the scene. Data goes one way only, so nothing here changes the run.
 */
#include "activities/tofu/tofu_view.h"

#include "activities/tofu/tofu_game.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/mesh.h"

namespace {

engine::MaterialPtr Colour(const char* name, engine::Color c) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetColor(c);
    return m;
}

// A block's colour by its tier: the stack shades from cream to orange as it grows.
engine::Color BlockColour(int tier, size_t index) {
    // The shade repeats every ten blocks: index 3 gives t = 0.3, so green 0.86 and blue 0.61, and
    // index 10 is back at the palest cream. A tier above 1 ignores the index.
    float t = static_cast<float>(index % 10) / 10.0f;
    return tier > 1 ? engine::Color{0.95f, 0.55f, 0.25f, 1}
                    : engine::Color{1, 0.92f - 0.2f * t, 0.7f - 0.3f * t, 1};
}

}  // namespace

TofuView* TofuView::Build(engine::Object& parent, tofu::TofuGame& game) {
    engine::Runtime& rt = parent.runtime();
    engine::Object* o = rt.CreateObject("TofuCamera", &parent);
    auto* cam = o->AddComponent<engine::Camera>();
    cam->depth = 2;  // over the app's cameras while the game shows
    cam->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
    auto* view = o->AddComponent<TofuView>();
    // A plain pointer, unlike the two handles below, so the game has to outlive the view.
    view->game = &game;
    engine::Object* stack = rt.CreateObject("TofuStack", &parent);
    view->stack_ = stack->handle();
    engine::Object* her = rt.CreateObject("TofuRole", &parent);
    view->her_ = her->handle();
    return view;
}

void TofuView::OnPreRender() {
    engine::Object* stack = stack_.get();
    engine::Object* her = her_.get();
    if (!game || !stack || !her) return;
    engine::Runtime& rt = runtime();
    const tofu::TofuSettings& s = game->settings();
    const float side = 2 * s.blockHalfWidth, h = tofu::TofuSettings::kBlockHeight;
    // One box per block, made the first time a block is there and kept after.
    auto children = stack->children();
    // Starting at the child count keeps child i paired with block i, which the placing loop relies
    // on; nothing else may be parented to the stack object.
    for (size_t i = children.size(); i < game->blocks.size(); ++i) {
        engine::Object* b = rt.CreateObject("Block" + std::to_string(i), stack);
        b->AddComponent<engine::MeshFilter>()->mesh =
            engine::MakeBoxMesh({side, h, side}, {0, h / 2, 0});
        b->AddComponent<engine::MeshRenderer>()->SetMaterial(
            Colour("Tofu", BlockColour(game->blocks[i].tier, i)));
    }
    children = stack->children();
    for (size_t i = 0; i < children.size(); ++i) {
        const bool shown = i < game->blocks.size();
        // Surplus boxes are hidden, not destroyed: with 8 boxes and 3 blocks, boxes 3 to 7 wait
        // for the stack to grow again.
        children[i]->SetActive(shown);
        if (shown)
            children[i]->transform().localPosition = {game->blocks[i].x, game->blocks[i].y, 0};
    }
    // A child means her copy already stands here, so no box is made; the mesh test stops a second
    // box on later frames.
    if (her->children().empty() && !her->GetComponent<engine::MeshFilter>()) {
        her->AddComponent<engine::MeshFilter>()->mesh =
            engine::MakeBoxMesh({2 * s.roleHalfWidth, game->roleHeight, 2 * s.roleHalfWidth},
                                {0, game->roleHeight / 2, 0});
        her->AddComponent<engine::MeshRenderer>()->SetMaterial(
            Colour("TofuRole", {0.95f, 0.6f, 0.7f, 1}));
    }
    her->transform().localPosition = {0, game->roleY, 0};
    // The rig keeps the stack's top in view; the camera stands back from it, pitched down.
    const tofu::TofuCameraController& c = game->camera;
    engine::Camera* cam = gameObject().GetComponent<engine::Camera>();
    if (cam) cam->fieldOfView = c.fieldOfView;
    // A rig at (0, 3, 0) puts the camera at (0, 4, -4.5).
    gameObject().transform().localPosition = c.rigPosition + engine::Vector3{0, 1.0f, -4.5f};
    gameObject().transform().localRotation = engine::Quaternion::Euler(c.cameraPitch, 0, 0);
}
