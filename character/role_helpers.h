#pragma once
// Small components on the character and her scene: the eye blink, the ground
// shadow, the phone-shake detector, the model's scale reset, the square render
// image, and two components without behaviour.
#include "platform/engine/animation/face.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/ui/layout.h"

/// Blinks by driving blend shape 6 of the face mesh: 100, 75, 50, 25, 0 at 0.05 s
/// steps, every 3 to 4 s.
class EyeToolUtil : public engine::Component {
  public:
    static constexpr float blinkWeights[5] = {100, 75, 50, 25, 0};
    static constexpr int kBlinkShape = 6;

    engine::Handle<engine::BlendShapeMesh> Face;
    float spaceTimer = 0.05f;

    bool Enable() const { return enable_; }
    void SetEnable(bool on);
    /// Starts a blink now.
    void ToBlink();
    void SetShape(int index);

    bool blinking = false;
    float timer = 0;
    int frameIndex = 0;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool enable_ = true;
};

/// Keeps its starting offset to a target on the ground plane, at its starting
/// height raised by the shared ground height.
class ShadowFollowUtil : public engine::Component {
  public:
    engine::Handle<engine::Object> target;
    engine::Vector3 startPosition;
    engine::Vector3 targetStartPosition;
    engine::Vector3 offsetAll;
    /// The ground height, shared by every shadow.
    static inline engine::PerRuntime<float> posY = 0.001f;

  protected:
    void Start() override;
    void Update() override;
};

/// Sends one shake event about 0.5 s after the last frame whose vertical
/// acceleration jumped by more than `Distance` g.
class ShakePhoneUtil : public engine::Component {
  public:
    bool shakePending = false;
    float settleTimer = 0;
    float lastAccelY = 0;
    float accelDelta = 0;

    float Distance() const { return distance_; }
    void SetDistance(float d) { distance_ = engine::Clamp01(d); }

    void OnShake();
    /// The per-frame detection.
    void Shake();

  protected:
    void Start() override;
    void Update() override { Shake(); }

  private:
    float distance_ = 0.75f;
};

/// Puts the model's scale back and has the saved skin applied again.
class WomanTransController : public engine::Component {
  public:
    engine::Vector3 initialScale{1, 1, 1};
    void reset_transform();

  protected:
    void Start() override;
};

/// Keeps the character's render image square, as wide as the screen.
class RoleRenderUtil : public engine::Component {
  public:
    /// The render image's rectangle in the screen layout.
    engine::Handle<engine::RectTransform> image;

  protected:
    void Update() override;

  private:
    // What the last layout was made for.
    struct Applied {
        const engine::RectTransform* rect = nullptr;
        int screenWidth = 0, screenHeight = 0;
        engine::Vector2 anchorMin{}, anchorMax{}, sizeDelta{};
        bool operator==(const Applied&) const = default;
    };
    Applied applied_;
};

class AvatarDataController : public engine::Component {
  public:
    engine::Handle<engine::Object> skin;
};

class RoleController : public engine::Component {};
