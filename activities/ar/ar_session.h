#pragma once
// The placement scenes' driver: what a tracking layer and its session would do.
//
// While a placement scene is open, its camera is the main camera (the app's own is
// switched off and comes back when the scene closes), `AREvent` `OpenARScene` and
// `CloseARScene` mark its opening and closing, and each frame the session:
// - places the scene's object where a touch that begins over no control meets a
//   surface, then drags it across the surfaces under the finger (single object);
// - spawns the chosen object where a touch meets a surface, and drags the touched
//   object (several objects);
// - hands the surface pose under the aim point (the screen's centre unless moved:
//   it stands for pointing the phone) to the tape measure and the floor tiler.
#include <string>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/plane_tracking.h"

namespace engine {
class Camera;
}
class PlaceOnPlane;
class MultipleObjectPlacement;
class PlacementMGR;
class BoundaryMGR;

class ARSession : public engine::Component {
  public:
    engine::Handle<engine::Camera> arCamera;
    engine::Handle<PlaceOnPlane> placeOnPlane;
    engine::Handle<MultipleObjectPlacement> multiplePlacement;
    engine::Handle<PlacementMGR> tapeMeasure;
    engine::Handle<BoundaryMGR> floorTiler;
    /// The template the next touch on a surface spawns (several objects); empty: none.
    std::string spawnTemplate;

    /// Where the phone points, in screen pixels; the screen's centre by default.
    static engine::Vector2 aimPoint();
    static void SetAimPoint(engine::Vector2 screen);
    static void ResetAimPoint();

    /// Places the single object (the character, when she is there) on a surface pose.
    void PlaceObjectAt(const engine::Pose& pose);
    /// Spawns `templateName` on the surface under a screen point; false when none is there.
    bool SpawnAt(const std::string& templateName, engine::Vector2 screen);

    /// The open session, or nullptr.
    static ARSession* Current();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void UpdateSingle();
    void UpdateMultiple();
    void UpdatePoses();
    /// Keeps one flat object per tracked surface, so that pictures show them.
    void ShowSurfaces();
    bool SurfaceUnder(engine::Vector2 screen, engine::PlaneHit* hit) const;
    std::vector<engine::Handle<engine::Camera>> switchedOff_;
    bool open_ = false;
};

/// Registers the placement scenes, their templates and the capture preview screen
/// (the composition root calls it once).
void RegisterARScenes();
