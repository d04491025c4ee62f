#pragma once
// The small components around the placement scenes: the menu hand-off and scene
// switching, the found surface's shadow plane, the occlusion-quality panel, a
// camera that copies another's projection before it renders, a read-out of camera
// poses, a toggle group that switches sample objects, a card that faces the main
// camera and a settings panel opened by its button.
#include <string>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/scene/camera.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

/// The placement scenes by name, in build order after the app itself (index 0).
namespace ARScenes {
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kPlacement = "ARPlacement";
inline constexpr const char* kMultipleObjects = "ARMultipleObjects";
inline constexpr const char* kMeasurement = "ARMeasurement";
inline constexpr const char* kTilling = "ARTilling";
inline constexpr const char* kConfigurator = "ARConfigurator";
}  // namespace ARScenes

class SceneHandler : public engine::Component {
  public:
    void GoToNextView();
    void BackFromCurrentScene();
    void ARMeasurement();
    void ARTile();
    void ARMultipleObjects();
    void ARConfigurator();
    engine::Routine LoadYourAsyncScene();
};

class InitialData : public engine::Component {
  public:
    static engine::PerRuntime<engine::Handle<engine::Object>> SpawningObject;
    static bool _singleObjectPlacement() { return true; }
    void ShowPrefabInARView(engine::Object* prefab);
    void ARConfigurator(engine::Object* prefab);
};

class ShowDetectedPlanes : public engine::Component {
  public:
    bool planeEnable = false;
    engine::Handle<engine::Object> shadowPlaneObject;
    void ShowHidePlanes() { planeEnable = !planeEnable; }
    void SetAllPlanesActive(bool) {}

  protected:
    void Update() override;

  private:
    static constexpr long long kSearchFrames = 60;
    size_t searchedObjects_ = static_cast<size_t>(-1);  // the object count at the last search
    long long nextSearchFrame_ = 0;
};

class AROcclussionQualityController : public engine::Component {
  public:
    engine::Handle<engine::Object> qualityPanel;
    engine::Handle<engine::Object> bestOption;
    bool occlusionSupported = false;
    engine::Handle<engine::Object> warningPanel;
    static constexpr float kWarningSeconds = 2;

    void ChangeQualityToBest() { ShowQualityPanel(false); }
    void ChangeQualityToMedium() { ShowQualityPanel(false); }
    void ChangeQualityToFastest() { ShowQualityPanel(false); }
    void ChangeQualityToNoOcclussion() { ShowQualityPanel(false); }
    void ShowQualityPanel(bool show);

  protected:
    void Start() override;

  private:
    engine::Routine HideWarning();
};

class ARCameraMatcher : public engine::Component, public engine::IPreRenderHandler {
  public:
    engine::Handle<engine::Camera> sourceCamera;
    engine::Handle<engine::Camera> ownCamera;
    void OnPreRender() override;

  protected:
    void OnEnable() override;
};

class ARCameraPosShow : public engine::Component {
  public:
    engine::Handle<engine::Object> arCamera;
    engine::Handle<engine::Text> thisInfoText, cameraInfoText, locaCameraInfoText;
    /// The text form of a vector or rotation in the read-out: "(x.xx, y.yy, z.zz)".
    static std::string VectorText(engine::Vector3 v);
    static std::string RotationText(engine::Quaternion q);

  protected:
    void Update() override;
};

class JobSwithcer : public engine::Component {
  public:
    std::vector<engine::Handle<engine::Object>> sampleItems;
    std::vector<engine::Handle<engine::Toggle>> toggleItems;
    int currentIndex = 0;
    void ChangeToggle(engine::Toggle* toggle);

  protected:
    void Start() override;
};

class CardRotation : public engine::Component {
  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Handle<engine::Object> camera_;
};

class SettingsPanel : public engine::Component {
  public:
    engine::Handle<engine::Object> panel;
    engine::Handle<engine::Button> button;
    bool isOpen = false;
    void HideSettings() { isOpen = !isOpen; }

  protected:
    void Start() override { isOpen = false; }
    void Update() override;
};
