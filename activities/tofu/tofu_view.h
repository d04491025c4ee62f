#pragma once
// The stacking game's scene as its camera shows it: the stack's blocks and her box where
// the run has them, seen from the game's camera rig. The scene is brought up to date just
// before the camera draws (a snapshot), so a frame of the game pays nothing for it.
#include "platform/engine/core/object.h"
#include "platform/engine/scene/camera.h"

namespace tofu {
class TofuGame;
}

class TofuView : public engine::Component, public engine::IPreRenderHandler {
  public:
    /// The game it shows (the manager's own).
    tofu::TofuGame* game = nullptr;
    /// Builds the camera (and this view on it) under `parent`, hidden with it.
    static TofuView* Build(engine::Object& parent, tofu::TofuGame& game);
    void OnPreRender() override;
    /// Her place in the game: a box where the game has her body, unless her copy
    /// stands there (a child of it).
    engine::Object* her() const { return her_.get(); }

  private:
    engine::Handle<engine::Object> stack_, her_;
};
