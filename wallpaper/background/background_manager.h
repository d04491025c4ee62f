#pragma once
// The still background behind her: a textured plane seen by an orthographic
// camera, kept filling the screen. A picture comes in two steps, a small one from
// the built-in resources at once, then the full one from its own bundle. Her
// change-paper action slides to a random other background.
#include <memory>
#include <string>

#include "economy/skins/skin_links.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/resources.h"

namespace engine {
class Camera;
class Texture2D;
class MeshRenderer;
}  // namespace engine

class BackgroundManager : public BaseInstance<BackgroundManager> {
  public:
    /// Template "BackgroundManager", in the base layer before the skin manager.
    static void RegisterTemplates();
    /// The random slide's ids run from 0 to this less one.
    static constexpr int kBackgroundCount = 120;
    /// The main-texture property the pictures go to.
    static constexpr const char* kMainTex = "_MainTex";

    engine::Handle<engine::Camera> bgcamera;
    engine::Handle<engine::Object> background, backgroundNext;
    engine::AssetPtr loading;
    engine::Handle<engine::MeshRenderer> backgroundRender, backgroundNextRender;
    bool isSliding = false;
    int shownId = -1;
    int nextId = -1;
    float screenUnitsX = 0, screenUnitsY = 0;
    engine::Vector3 planeScale{1, 1, 1};

    /// Shows the current selection, unless a slide is running.
    void SetBackground();
    /// Picks a random other background, stores it and slides to it.
    void SetNextBackground();
    /// The next unlocked background after the current one (announced as selected).
    int GetNextBackgroundId();

    /// The picture shown on a renderer now (nullptr when none).
    static engine::AssetPtr PictureOf(engine::MeshRenderer* renderer);
    /// A new w x h picture from encoded image bytes (the picture's own size once they
    /// decode); none, with a log line, when they are no picture.
    static std::shared_ptr<engine::Texture2D> BytesToTexture2D(const std::string& bytes, int w,
                                                               int h);
    /// The bundle-loaded completion of a full picture (public for the bus identity).
    void OnFullPicture(std::shared_ptr<engine::SpriteAsset> picture);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void SetRender(int id);
    void SetNextRender(int id);
    void TweenMoveNext(int current, int next);
    void LoadSmallPicture(int id, bool shownPlane);
    void Park(engine::MeshRenderer* renderer);
};

/// The skin manager's way to the background manager.
class BackgroundLinks : public ISkinBackgrounds {
  public:
    void SetBackground() override;
};

/// Keeps one plane filling the screen before its own orthographic camera.
class BackgroundUtil : public engine::Component {
  public:
    engine::Handle<engine::Camera> bgcamera;
    engine::Handle<engine::Object> background;

  protected:
    void Update() override;
};
