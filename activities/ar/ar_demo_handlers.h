#pragma once
// The demo scenes' handlers: a door the phone's camera walks through, the pizza demo,
// and the water pump whose pipes show and fade.
#include <string>
#include <vector>

#include "platform/engine/audio/audio.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/random.h"
#include "platform/engine/rendering/mesh.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

/// A door a visitor walks through: the phone's camera (the object named "AR Camera")
/// inside this object's box shows the way in; leaving it shows the way out.
class PlayerHandler : public engine::Component {
  public:
    engine::Handle<engine::Object> green, red, occulusionDoor, occulusionOut;
    void OnTriggerEnter(engine::Object& other);
    void OnTriggerExit(engine::Object& other);

  protected:
    void Start() override;
    void Update() override;

  private:
    bool inside_ = false;
};

/// The pizza demo: pick a topping, tap the dough to drop it on, then bake.
/// Toppings are templates named in `toppingTemplates`, in the order of the six
/// `Adding...` buttons; fire and smoke are effect objects shown while they play.
class PizzaHandler : public engine::Component {
  public:
    enum Topping { Cheese, Tommato, Olive, Sausages01, Sausages02, Leaves, kToppingCount };

    engine::Handle<engine::AudioSource> fireSound;
    engine::MaterialPtr pizzaMaterial, itemsMaterial;
    std::vector<std::string> pizzaTransformAnimTextures, itemsTexture;
    std::vector<engine::Handle<engine::Object>> instructionPanels;
    engine::Handle<engine::Object> hint, toppingArea, fireParticles, smoke;
    engine::Handle<engine::Button> processButton;
    std::vector<engine::Handle<engine::Button>> toppingButtons;
    std::vector<std::string> toppingTemplates;
    engine::Random random;

    int selectedTopping = -1;
    bool toppingPlaced = false, baking = false;

    void AddingCheese() { Select(Cheese); }
    void AddingTommato() { Select(Tommato); }
    void AddingOlive() { Select(Olive); }
    void AddingSausages01() { Select(Sausages01); }
    void AddingSausages02() { Select(Sausages02); }
    void AddingLeaves() { Select(Leaves); }
    void Process();
    /// The topping area's scale for each topping, in the buttons' order.
    static engine::Vector3 AreaScale(Topping t);

  protected:
    void Start() override;
    void Update() override;

  private:
    void Select(Topping t);
    void PlaceAt(engine::Vector3 point);
};

class WaterPumpHandler : public engine::Component {
  public:
    std::vector<engine::Handle<engine::MeshRenderer>> pipes;
    engine::MaterialPtr spriteMaterial;
    engine::Handle<engine::Slider> transparencySlider;
    bool pipesVisible = true;
    void MakePipeVisible();

  protected:
    void Start() override { pipesVisible = true; }
    void Update() override;
};
