/*
 * Drives three independent demo components from their per-frame updates. The pizza handler goes
 * from a chosen topping to a tap that drops a copy, then to a timed bake whose `baking` flag shuts
 * out further taps. The pump handler copies a slider's value into material colours. The door
 * handler compares the camera's position with a box and turns the change between outside and
 * inside into enter and exit calls.
 */
#include "activities/ar/ar_demo_handlers.h"

#include "activities/ar/ar_placement.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/raycast.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/widgets.h"

using engine::Object;
using engine::Vector3;

// ---- PizzaHandler ----

namespace {
// An index past the list or a null material leaves the texture as it is, so short lists need no
// check by the caller.
void SetMainTexture(const engine::MaterialPtr& m, const std::vector<std::string>& textures,
                    size_t i) {
    if (m && i < textures.size()) m->SetTexture("_MainTex", textures[i]);
}
void SetInteractable(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* p = b.get()) p->SetInteractable(on);
}
}  // namespace

engine::Vector3 PizzaHandler::AreaScale(Topping t) {
    switch (t) {
        case Cheese:
            return {0.96f, 1.24f, 0.96f};
        case Olive:
        case Leaves:
            return {1.15f, 1.24f, 1.15f};
        // Tommato and both sausages share this scale.
        default:
            return {0.9f, 1.24f, 0.9f};
    }
}

void PizzaHandler::Start() {
    if (engine::AudioSource* a = fireSound.get()) a->Stop();
    SetMainTexture(pizzaMaterial, pizzaTransformAnimTextures, 0);
    SetMainTexture(itemsMaterial, itemsTexture, 0);
}

void PizzaHandler::Select(Topping t) {
    selectedTopping = t;
    // The panels advance from the first to the second until a topping has been dropped; PlaceAt
    // then hides both for good by setting toppingPlaced.
    if (!toppingPlaced && instructionPanels.size() >= 2) {
        SetActive(instructionPanels[0], false);
        SetActive(instructionPanels[1], true);
    }
    if (Object* area = toppingArea.get()) area->transform().localScale = AreaScale(t);
    SetInteractable(processButton, true);
}

void PizzaHandler::Update() {
    // Repeated on each frame of the bake, so a button switched on in the meantime goes off again.
    if (baking)
        for (auto& b : toppingButtons) SetInteractable(b, false);
    if (baking || engine::Input::touchCount() == 0) return;
    engine::Touch t = engine::Input::GetTouch(0);
    // Reacting to the Began phase alone gives one topping per tap, however long the finger stays
    // down.
    if (t.phase != engine::TouchPhase::Began || PlaceOnPlane::IsPointerOverUIObject()) return;
    engine::Camera* cam = engine::Camera::main();
    engine::RaycastHit hit;
    if (!cam || !engine::Physics::RaycastFromScreen(*cam, {t.position.x, t.position.y, 0}, &hit))
        return;
    if (hit.object->name() == "PizzaObject(Clone)") return;
    PlaceAt(hit.point);
}

void PizzaHandler::PlaceAt(Vector3 point) {
    // Nothing is chosen before the first topping button: there is nothing to drop.
    if (selectedTopping < 0 || selectedTopping >= static_cast<int>(toppingTemplates.size())) return;
    Object* copy = runtime().Instantiate(toppingTemplates[selectedTopping], &gameObject());
    if (!copy) return;
    // Dropped from 0.1 above the hit point, with a random turn on all three axes so that copies
    // differ.
    copy->transform().SetPosition(point + Vector3{0, 0.1f, 0});
    copy->transform().SetRotation(engine::Quaternion::Euler(
        random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)));
    for (size_t i = 0; i < instructionPanels.size() && i < 2; ++i)
        SetActive(instructionPanels[i], false);
    SetActive(hint, false);
    toppingPlaced = true;
}

void PizzaHandler::Process() {
    if (baking) return;
    // Set before the timers start, so a second press during the bake returns at the check above.
    baking = true;
    SetActive(fireParticles, true);
    if (engine::AudioSource* a = fireSound.get()) a->Play();
    Invoke("Baked", 1.0f, [this] {
        SetActive(fireParticles, false);
        // The whole list is applied within one call, so the last texture is the one that stays.
        for (size_t i = 0; i < pizzaTransformAnimTextures.size(); ++i)
            SetMainTexture(pizzaMaterial, pizzaTransformAnimTextures, i);
        SetMainTexture(itemsMaterial, itemsTexture, 1);
        // Started from inside the first callback, so the smoke comes about 1.2 seconds after
        // Process.
        Invoke("Smoking", 0.2f, [this] {
            if (engine::AudioSource* a = fireSound.get()) a->Stop();
            SetActive(smoke, true);
            SetInteractable(processButton, false);
        });
    });
}

void WaterPumpHandler::MakePipeVisible() {
    pipesVisible = !pipesVisible;
    for (auto& p : pipes)
        if (engine::MeshRenderer* r = p.get()) r->gameObject().SetActive(pipesVisible);
}

void WaterPumpHandler::Update() {
    float v = transparencySlider ? transparencySlider->value() : 1;
    // Cuts the slider value to one of 256 steps: 0.5 gives 127.5, then 127, and an alpha of about
    // 0.498.
    float alpha = static_cast<float>(static_cast<int>(v * 255)) / 255.0f;
    engine::Color c{1, 1, 1, alpha};
    if (!pipes.empty())
        if (engine::MeshRenderer* r = pipes[0].get())
            if (engine::Material* m = r->material()) {
                m->SetColor(c);
                m->renderQueue = 2000;
            }
    if (spriteMaterial) spriteMaterial->SetColor(c);
}

void PlayerHandler::Start() {
    SetActive(green, false);
    SetActive(red, true);
    SetActive(occulusionDoor, true);
    SetActive(occulusionOut, true);
}

void PlayerHandler::Update() {
    // The trigger: the camera's position inside this object's box.
    auto* box = gameObject().GetComponent<engine::BoxCollider>();
    // If the lookup by name finds nothing, this object's siblings are searched for the same name.
    Object* cam = runtime().Find("AR Camera");
    if (!cam)
        if (Object* root = gameObject().parent())
            for (Object* c : root->children())
                if (c->name() == "AR Camera") cam = c;
    // Leaves inside_ as it was, so no exit is reported merely because the camera is missing for a
    // frame.
    if (!box || !cam) return;
    Vector3 p = cam->transform().position(), lo = box->worldMin(), hi = box->worldMax();
    bool inside =
        p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    // Fires on a change and not while the state lasts. inside_ starts false, so a camera that
    // begins outside causes no exit call, and the state set in Start holds until the first entry.
    if (inside && !inside_) OnTriggerEnter(*cam);
    if (!inside && inside_) OnTriggerExit(*cam);
    inside_ = inside;
}

void PlayerHandler::OnTriggerEnter(Object& other) {
    if (other.name() != "AR Camera") return;
    SetActive(green, true);
    SetActive(red, true);
    SetActive(occulusionDoor, true);
    SetActive(occulusionOut, true);
}

// Differs from the state set by Start in that occulusionDoor is off; occulusionOut keeps its last
// state.
void PlayerHandler::OnTriggerExit(Object& other) {
    if (other.name() != "AR Camera") return;
    engine::Log::Info(other.name());
    SetActive(green, false);
    SetActive(occulusionDoor, false);
    SetActive(red, true);
}
